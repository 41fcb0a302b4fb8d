#include "common/ImageResources.h"

#include <QtGlobal>

static void InitImagesResourceGlobal()
{
    Q_INIT_RESOURCE(images);
}

void InitImageResources()
{
    InitImagesResourceGlobal();
}
