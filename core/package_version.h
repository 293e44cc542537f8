#pragma once

#include <optional>
#include <string>

// One row of the developer console's list of package versions: a package's (or a component's)
// name, version and optional release date.
class PackageVersion {
 public:
  struct Date {
    int year = 0;
    int month = 1;  // 1 to 12
    int day = 1;
  };

  PackageVersion(std::string _name, std::string _version, std::optional<Date> _date = std::nullopt)
      : name(std::move(_name)), version(std::move(_version)), date(_date) {}

  std::string name;
  std::string version;
  std::optional<Date> date;

  // name + ": " + version + " " + the formatted date ("Kestrova Base: 2.0.74 January 02, 2024").
  std::string ToString() const;
  // "January 02, 2024"; empty without a date.
  std::string GetFormattedDate() const;
  // A display form: a blank before every upper-case letter followed by a lower-case one, every
  // "Package" removed, " Package" appended, blanks trimmed ("AdNetworkPackage": "Ad Network  Package").
  std::string GetFormattedName() const;
};
