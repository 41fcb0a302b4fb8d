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

std::unique_ptr<QSettings> OpenSystemProductSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                                QString::fromLatin1(ProductOrganisation),
                                                QString::fromLatin1(ProductApplication));
    // Not the organisation-wide file either.
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace platform
