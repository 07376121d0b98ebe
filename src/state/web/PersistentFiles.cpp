#include "state/PersistentFiles.h"

#include <emscripten.h>

namespace rg {
namespace {

// The page mounts the data directory on IndexedDB before the game starts. Writes during a copy
// ask for one more copy after it, so the last write always reaches the storage; the page's
// rgStorage tells the tests when everything is stored.
EM_JS(void, SyncDataDirectory, (), {
  const storage =
      Module.rgStorage || (Module.rgStorage = {copying : false, again : false, copies : 0});
  if (storage.copying) {
    storage.again = true;
    return;
  }
  storage.copying = true;
  const copy = () =
      > FS.syncfs(
            false, (error) = > {
              if (error) console.warn("saved progress not copied to the browser's storage:", error);
              ++storage.copies;
              if (storage.again) {
                storage.again = false;
                copy();
              } else {
                storage.copying = false;
              }
            });
  copy();
});

}  // namespace

void PersistDataFiles() {
  SyncDataDirectory();
}

}  // namespace rg
