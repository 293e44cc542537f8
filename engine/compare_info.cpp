/*
 * Orders UTF-8 texts by a culture's ICU collation rules. The constructor picks the locale and
 * builds the collator once, and Compare then uses it for each pair. Without a usable collator the
 * order falls back to comparing bytes.
 */
#include "engine/compare_info.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <string>

#include "engine/culture_info.h"

namespace engine {

struct CompareInfo::Rules {
  std::unique_ptr<icu::Collator> collator;
};

CompareInfo::CompareInfo(const CultureInfo& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::getRoot();
  if (!culture.IsInvariant()) {
    icu::Locale named = icu::Locale::forLanguageTag(std::string(culture.Name()), status);
    if (U_SUCCESS(status) && !named.isBogus()) locale = named;
    // ICU functions return at once when handed a failed status, so a bad language tag must not
    // leak into the collator's creation.
    status = U_ZERO_ERROR;
  }
  rules_ = std::make_unique<Rules>();
  rules_->collator.reset(icu::Collator::createInstance(locale, status));
  // A null collator is the sign for Compare to use byte order.
  if (U_FAILURE(status)) rules_->collator.reset();
}

CompareInfo::~CompareInfo() = default;

int CompareInfo::Compare(std::string_view a, std::string_view b) const {
  if (const icu::Collator* collator = rules_->collator.get()) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status)) return static_cast<int>(result);
  }
  // No collation data: the bytes' order.
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace engine
