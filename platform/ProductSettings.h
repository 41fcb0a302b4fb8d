#pragma once
// The product's settings store. On this platform it is an INI file in the XDG
// locations: the user's file (~/.config/Merivon/Vantaclip.conf) over the system
// file (/etc/xdg/Merivon/Vantaclip.conf) that the installation provides.
#include <QSettings>
#include <memory>

namespace platform {

// The organisation and application names that locate the files.
extern const char* const ProductOrganisation; // "Merivon"
extern const char* const ProductApplication;  // "Vantaclip"

// A settings object on the product's store; reads fall back from the user's
// file to the system file, writes go to the user's file.
std::unique_ptr<QSettings> OpenProductSettings();

// The system file alone, for values a user must not be able to replace.
std::unique_ptr<QSettings> OpenSystemProductSettings();

} // namespace platform
