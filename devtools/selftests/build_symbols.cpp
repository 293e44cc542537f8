/*
 * Answers two questions for the self-tests: which GEN_ definitions were active when this file was
 * compiled, and what the integration data says about a package argument. The symbol list is fixed
 * at compile time, while the lookups read the data passed in and treat a null root as an empty
 * list.
 */
#include "devtools/selftests/build_symbols.h"

#include "engine/object.h"

namespace Kestrova::Utils::Debug::Console {

const std::vector<std::string>& BuildScriptingSymbols() {
  // Built on the first call and shared afterwards, so the returned reference stays valid; C++
  // makes this initialisation thread-safe.
  static const std::vector<std::string> symbols = [] {
    std::vector<std::string> out;
#ifdef GEN_DEBUG
    out.emplace_back("GEN_DEBUG");
#endif
#ifdef GEN_SUBSCRIPTION
    out.emplace_back("GEN_SUBSCRIPTION");
#endif
#ifdef GEN_SINGULAR
    out.emplace_back("GEN_SINGULAR");
#endif
#ifdef GEN_SOOMLA
    out.emplace_back("GEN_SOOMLA");
#endif
#ifdef GEN_OVIK_PULSE
    out.emplace_back("GEN_OVIK_PULSE");
#endif
#ifdef GEN_HAS_MOTRA_ANALYTICS
    out.emplace_back("GEN_HAS_MOTRA_ANALYTICS");
#endif
#ifdef GEN_MOTRA_ANALYTICS_PACKAGE
    out.emplace_back("GEN_MOTRA_ANALYTICS_PACKAGE");
#endif
#ifdef GEN_FIREBASE_ANALYTICS
    out.emplace_back("GEN_FIREBASE_ANALYTICS");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_ADMOB
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_ADMOB");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_MOTRA_ADS
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_MOTRA_ADS");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_VUNGLE
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_VUNGLE");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_INMOBI
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_INMOBI");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_PANGLE
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_PANGLE");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_FACEBOOK
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_FACEBOOK");
#endif
#ifdef GEN_IRONSOURCE_MEDIATION_SUPERAWESOME
    out.emplace_back("GEN_IRONSOURCE_MEDIATION_SUPERAWESOME");
#endif
    return out;
  }();
  return symbols;
}

bool ArgumentEnabled(const IntegrationTestDataRoot* _root, const std::string& _argument) {
  if (!_root) return false;
  // Duplicates are allowed for: a disabled entry followed by an enabled one with the same argument
  // gives true here, while FirstEntry returns the disabled one.
  for (const auto& entry : _root->data)
    if (entry.argument == _argument && entry.enabled) return true;
  return false;
}

const IntegrationTestDataRoot::Entry* FirstEntry(const IntegrationTestDataRoot* _root, const std::string& _argument) {
  if (!_root) return nullptr;
  for (const auto& entry : _root->data)
    if (entry.argument == _argument) return &entry;
  return nullptr;
}

}  // namespace Kestrova::Utils::Debug::Console
