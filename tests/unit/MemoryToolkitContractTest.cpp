// The in-memory windows against the contract the real ones keep.
#include "contract/ToolkitContract.h"
#include "platform/memory/MemoryToolkit.h"

namespace hm::contract {
namespace {

// Runs the shared ToolkitContract suite on memory::MemoryToolkit by turning the suite's steps into
// calls on the in-memory toolkit and its windows. Mouse steps go to the window, waiting is passed
// to Advance, and the boxes shown are read back from the toolkit's messages.
class MemoryToolkitHarness {
 public:
  platform::Toolkit& Toolkit() { return toolkit_; }
  void Press(platform::NativeWindow& window, const std::string& control, int button) {
    // The cast is unchecked, so the window must really be a memory::MemoryWindow.
    static_cast<memory::MemoryWindow&>(window).Press(control, button);
  }
  void Release(platform::NativeWindow& window, const std::string& over, int button) {
    static_cast<memory::MemoryWindow&>(window).Release(over, button);
  }
  void Wait(int milliseconds) { toolkit_.Advance(milliseconds); }
  void AnswerBoxes(const std::function<void()>& whileUp) {
    // Captured by value because the handler stays in the toolkit after this call returns, when the
    // reference may be dangling.
    toolkit_.onMessageBox = [whileUp](const memory::ShownMessage&) { whileUp(); };
  }
  std::vector<std::pair<std::wstring, std::wstring>> Boxes() const {
    std::vector<std::pair<std::wstring, std::wstring>> boxes;
    for (const auto& m : toolkit_.messages) boxes.emplace_back(m.text, m.title);
    return boxes;
  }

 private:
  memory::MemoryToolkit toolkit_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, ToolkitContract, MemoryToolkitHarness);

}  // namespace
}  // namespace hm::contract
