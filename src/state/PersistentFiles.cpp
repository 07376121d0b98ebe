#include "state/PersistentFiles.h"

namespace rg {

void PersistDataFiles() {}

}  // namespace rg
