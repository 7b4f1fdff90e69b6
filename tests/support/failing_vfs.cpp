// The shim: a VFS whose files wrap the default VFS's files and forward every method, except that
// writes and syncs ask the FailingVfs first.
#include "support/failing_vfs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <new>

namespace engine::testing {
namespace {

// The living FailingVfs, or null when there is none; writes and syncs then go straight to the real
// file.
FailingVfs* gControl = nullptr;
// The default VFS found when a FailingVfs is built; all calls end up here, and the destructor
// makes it the default again.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gShim{};

// SQLite hands back the sqlite3_file pointer it allocated and the methods cast it to this type, so
// base must stay the first member.
struct ShimFile {
  sqlite3_file base;   // what SQLite sees: our methods
  sqlite3_file* real;  // the default VFS's file, right after this header
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Asked before the real file is touched, so a refused write leaves its content as it was, with
  // nothing partly written.
  if (const int rc = gControl ? gControl->Write(false) : SQLITE_OK; rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (const int rc = gControl ? gControl->Write(true) : SQLITE_OK; rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// The entries must keep the order of sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory methods and Fetch and Unfetch are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// SQLite supplies one block of szOsFile bytes: the ShimFile lies at its front and the default
// VFS's file begins directly behind it, at shim + 1. Nothing is allocated here.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->base.pMethods = nullptr;
  // The default VFS gets its own pointer and its own part of the block, never the shim's, as its
  // methods rely on their own data.
  const int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
  // SQLite closes a file only when it has methods: give ours only to a file that is open.
  if (rc == SQLITE_OK && shim->real->pMethods) shim->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return gReal->xDlOpen(gReal, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
  gReal->xDlError(gReal, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return gReal->xDlSym(gReal, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  gReal->xDlClose(gReal, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
  return gReal->xSleep(gReal, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  // This method may be null in the default VFS; 0 then stands for no error code.
  return gReal->xGetLastError ? gReal->xGetLastError(gReal, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return gReal->xCurrentTimeInt64(gReal, out);
}

}  // namespace

FailingVfs::FailingVfs() {
  if (gControl) std::abort();  // one at a time: it is the process's default file system
  gControl = this;
  // Must come before the shim is registered: afterwards the lookup for the default would return
  // the shim, which would forward to itself.
  gReal = sqlite3_vfs_find(nullptr);
  gShim = sqlite3_vfs{};
  // Version 2 covers the methods up to xCurrentTimeInt64; the system-call methods of version 3
  // stay null.
  gShim.iVersion = 2;
  // Room for both parts of the block Open divides: a 16-byte header and a default file of 120
  // bytes would ask for 136.
  gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
  gShim.mxPathname = gReal->mxPathname;
  gShim.zName = "hangerline-failing";
  gShim.xOpen = Open;
  gShim.xDelete = Delete;
  gShim.xAccess = Access;
  gShim.xFullPathname = FullPathname;
  gShim.xDlOpen = DlOpen;
  gShim.xDlError = DlError;
  gShim.xDlSym = DlSym;
  gShim.xDlClose = DlClose;
  gShim.xRandomness = Randomness;
  gShim.xSleep = Sleep;
  gShim.xCurrentTime = CurrentTime;
  gShim.xGetLastError = GetLastError;
  gShim.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&gShim, 1);
}

// Unregistering the default leaves SQLite to pick another, so the real VFS is named explicitly.
// gReal stays set, so a file still open goes on forwarding, its writes no longer refused.
FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(&gShim);
  sqlite3_vfs_register(gReal, 1);
  gControl = nullptr;
}

// Replaces what was pending instead of adding to it; the total in failed_ runs on.
void FailingVfs::FailNext(Fault fault, int count) {
  fault_ = fault;
  remaining_ = count;
}

// All files opened through the shim share one count, so writes to a journal use it up as well as
// writes to the database.
int FailingVfs::Write(bool sync) {
  // Operations of the other kind pass without using up the count. After FailNext(WriteError, 2), a
  // write fails and leaves 1, a sync passes, the next write fails and leaves 0, and the third
  // write succeeds.
  if (remaining_ == 0 || sync != (fault_ == Fault::SyncError)) return SQLITE_OK;
  --remaining_;
  ++failed_;
  switch (fault_) {
    case Fault::DiskFull:
      return SQLITE_FULL;
    case Fault::WriteError:
      return SQLITE_IOERR_WRITE;
    case Fault::SyncError:
      return SQLITE_IOERR_FSYNC;
  }
  // Reached only if fault_ holds none of the listed values.
  return SQLITE_IOERR;
}

}  // namespace engine::testing
