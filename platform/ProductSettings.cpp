#include "platform/ProductSettings.h"

namespace platform {

const char* const ProductOrganisation = "Merivon";
const char* const ProductApplication = "Vantaclip";

std::unique_ptr<QSettings> OpenProductSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(ProductOrganisation),
                                       QString::fromLatin1(ProductApplication));
}

} // namespace platform
