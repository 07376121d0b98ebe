#pragma once

namespace rg {

// Makes what was just written under the data directory outlive the program. A desktop's file
// is in the system's hands once written; the browser keeps the page's files in memory and
// copies them to its persistent storage (the copy runs on its own and is never waited for).
void PersistDataFiles();

}  // namespace rg
