#include "state/PersistentFiles.h"

#include <emscripten.h>

namespace rg {
namespace {

// The page mounts the data directory on IndexedDB before the game starts. Writes during a copy
// ask for one more copy after it, so the last write always reaches the storage; the page's
// rgStorage tells the tests when everything is stored.
EM_JS(void, SyncDataDirectory, (), {
  if (!Module.rgStorage) Module.rgStorage = {copying : false, again : false, copies : 0};
  const storage = Module.rgStorage;
  if (storage.copying) {
    storage.again = true;
    return;
  }
  storage.copying = true;
  function copied(error) {
    if (error) console.warn("saved progress not copied to the browser's storage:", error);
    ++storage.copies;
    storage.copying = storage.again;
    storage.again = false;
    if (storage.copying) FS.syncfs(false, copied);
  }
  FS.syncfs(false, copied);
});

}  // namespace

void PersistDataFiles() {
  SyncDataDirectory();
}

}  // namespace rg
