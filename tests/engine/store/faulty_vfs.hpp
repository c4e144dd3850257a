#pragma once
// A SQLite file layer over the system's that fails on cue, for the store's tests: the answers a
// full disk or a file the process may not write give, where a test cannot make them for real
// (the tests may run as root, and CI may not mount a small disk).
#include <sqlite3.h>

namespace test {

struct VfsFaults {
  int openJournal = SQLITE_OK;  // what opening a -wal file answers (SQLITE_IOERR, SQLITE_FULL, ...)
  bool readOnly = false;        // database and journal files open read-only, as a file of another owner does
  int write = SQLITE_OK;        // what every write to an open file answers (SQLITE_FULL: the disk filled up)
};

// Registers the layer once (not as the default) and returns its name for KeyValueStore::Open.
// The faults apply while `faults` is set, to files opened before as well; null sets none.
const char* FaultyVfs(const VfsFaults* faults);

}  // namespace test
