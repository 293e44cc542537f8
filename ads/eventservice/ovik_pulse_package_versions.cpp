/*
 * Gives the debug console the package's version row and reads the major and minor numbers from
 * that same row, so the two cannot disagree.
 */
#include "ads/eventservice/ovik_pulse_package_versions.h"

#include <charconv>
#include <string>

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"

namespace Kestrova::OvikPulsePackage {

ENGINE_REGISTER_CLASS(OvikPulsePackageVersions, "Kestrova.OvikPulsePackage.OvikPulsePackageVersions",
                      IOnPackageVersionAdd);

const std::vector<PackageVersion> OvikPulsePackageVersions::versions{
    PackageVersion("Kestrova OvikPulse", "2.0.14", PackageVersion::Date{2023, 12, 14}),
};

namespace {

int VersionPiece(std::size_t index) {
  // front() requires the table to keep at least one row.
  const std::string& version = OvikPulsePackageVersions::versions.front().version;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < index; ++i) {
    begin = version.find('.', begin);
    if (begin == std::string::npos) return 0;
    ++begin;
  }
  // For the last piece find returns npos, which min cuts down to the text's length.
  const std::size_t end = std::min(version.find('.', begin), version.size());
  int value = 0;
  // A piece that is no number leaves value at 0. From "2.0.14", index 0 gives 2 and index 1 gives
  // 0.
  std::from_chars(version.data() + begin, version.data() + end, value);
  return value;
}

}  // namespace

void OvikPulsePackageVersions::OnPackageVersionAdd() { Utils::Debug::Console::DebugConsole::AddSDKVersion(&versions); }

int OvikPulsePackageVersions::GetMajorVersion() { return VersionPiece(0); }
int OvikPulsePackageVersions::GetMinorVersion() { return VersionPiece(1); }

}  // namespace Kestrova::OvikPulsePackage
