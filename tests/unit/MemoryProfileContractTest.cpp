// Our own profile file against the contract of the system's.
#include "contract/ProfileContract.h"
#include "platform/memory/MemoryProfile.h"

namespace hm::contract {
namespace {

// Runs the shared ProfileContract suite on memory::MemoryProfile. The suite reaches the profile
// through Profile(), while the byte and read-only helpers go straight to its files and readOnly
// members, so raw content can be set and checked without the profile's own calls.
class MemoryProfileHarness {
 public:
  platform::ProfileFile& Profile() { return profile_; }
  // The counter goes up before use, so one harness never returns the same path twice; the first
  // ends in 1.ini.
  std::wstring NewPath() { return L"C:\\contract\\" + std::to_wstring(++files_) + L".ini"; }
  void PutBytes(const std::wstring& path, const std::string& bytes) {
    profile_.files[path] = bytes;
  }
  std::optional<std::string> Bytes(const std::wstring& path) {
    auto file = profile_.files.find(path);
    if (file == profile_.files.end()) return std::nullopt;
    return file->second;
  }
  void MakeReadOnly(const std::wstring& path) { profile_.readOnly.insert(path); }
  bool KeepsLinesItDidNotWrite() const { return true; }

 private:
  memory::MemoryProfile profile_;
  int files_ = 0;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, ProfileContract, MemoryProfileHarness);

}  // namespace
}  // namespace hm::contract
