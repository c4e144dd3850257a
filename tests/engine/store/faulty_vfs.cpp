/*
 * Wraps SQLite's default VFS so that chosen opens and writes can be made to fail. FaultyVfs
 * registers a copy of that VFS with its own Open, which has the real VFS open the file and then
 * installs kMethods, a table of forwarders to the real file's methods. Open and Write consult one
 * shared fault pointer on each call, so a new setting also reaches files already open.
 */
#include "tests/engine/store/faulty_vfs.hpp"

#include <cstring>

namespace test {
namespace {

// Borrowed, not copied: the struct must outlive its use here. Null means every call passes
// straight through.
const VfsFaults* g_faults = nullptr;
sqlite3_vfs* g_real = nullptr;

// Our file record, with the system's own record right after it.
struct File {
  // Must stay first, since SQLite's sqlite3_file pointer is cast to File.
  sqlite3_file base;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), b, n, o); }
// A fault returns before the real write, so no bytes reach the file.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (g_faults && g_faults->write != SQLITE_OK) return g_faults->write;
  return M(f)->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) { return M(f)->xTruncate(Real(f), n); }
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return M(f)->xFileSize(Real(f), n); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** out) {
  return M(f)->xShmMap(Real(f), i, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return M(f)->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return M(f)->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(Real(f), o, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present, so the real file's
// table must have them too.
const sqlite3_io_methods kMethods = {3,        Close,         Read,       Write,       Truncate,    Sync,
                                     FileSize, Lock,          Unlock,     CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  // SQLite calls xClose after a failed open unless pMethods is null.
  f->pMethods = nullptr;
  if (g_faults) {
    // Applies to the write-ahead log only; a rollback journal still opens.
    if ((flags & SQLITE_OPEN_WAL) && g_faults->openJournal != SQLITE_OK) return g_faults->openJournal;
    // Swaps the access bits but keeps the file type: 0x106 (main database, read-write, create)
    // becomes 0x101.
    if (g_faults->readOnly && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = g_real->xOpen(g_real, name, Real(f), flags, outFlags);
  if (rc == SQLITE_OK) f->pMethods = &kMethods;
  return rc;
}

}  // namespace

const char* FaultyVfs(const VfsFaults* faults) {
  static sqlite3_vfs vfs = [] {
    g_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v = *g_real;
    v.pNext = nullptr;
    // SQLite allocates this many bytes per file, enough for both records.
    v.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    v.zName = "larkwood-faulty";
    v.xOpen = Open;
    return v;
  }();
  // Zero keeps the default VFS as it was, so only connections naming this one are affected.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  if (!registered) return nullptr;
  g_faults = faults;
  return vfs.zName;
}

}  // namespace test
