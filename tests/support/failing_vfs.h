// A SQLite file system for tests that fails on demand, beneath the real preference store: the
// next N writes fail as on a full disk or a failing device, or the next N syncs fail. While one
// lives it is SQLite's default, so every database opened then goes through it.
#pragma once

namespace engine::testing {

class FailingVfs final {
public:
  enum class Fault {
    DiskFull,    // writes fail with SQLITE_FULL
    WriteError,  // writes fail with an I/O error
    SyncError,   // syncs fail with an I/O error
  };

  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // The next `count` operations of the fault's kind fail; then the storage works again.
  void FailNext(Fault fault, int count);
  void Recover() { remaining_ = 0; }
  int failed() const { return failed_; }  // operations failed so far

  // Called by the shim's file methods.
  int Write(bool sync);

private:
  Fault fault_ = Fault::DiskFull;
  int remaining_ = 0;
  int failed_ = 0;
};

}  // namespace engine::testing
