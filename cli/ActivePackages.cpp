#include "ActivePackages.h"

namespace cli {

// Until the settings reader is part of the build no package counts as chosen; --all still
// reads every package.
std::string activePackagesSetting(const Args& /*args*/) {
    return {};
}

} // namespace cli
