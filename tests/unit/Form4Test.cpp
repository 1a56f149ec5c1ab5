// The frequency window: its states, the published frequency and the ways of
// closing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "info/Form4.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// Drives the frequency window from both sides: the menu item that opens and closes it, and
// ShowFrequency, which writes a value whether or not it is open. The menu mark follows visibility,
// not existence, so a hidden Form4 can hold a value while oshirase stays unchecked.
class Form4Test : public ProgramFixture {
 public:
  void SetUp() override {
    GivenMenuChecks("2", "1");
    program.Start();
  }
  // Has to be public: the close functions below call it through a Form4Test reference, which a
  // derived test class may not do with a protected member.
  void ChooseMenuItem() { window("Form1").ChooseMenu("oshirase"); }
  Form4& form4() { return program.form4(); }
  // Needs Form4 to exist already, though it may be hidden.
  std::wstring Label2() { return window("Form4").Control("Label2").Text(); }
  bool Open() {
    auto* w = toolkit.Window("Form4");
    return w != nullptr && w->Visible();
  }
};

TEST_F(Form4Test, OpenedBeforeAnyToneShowsDashes) {
  ChooseMenuItem();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Checked("oshirase"));
  EXPECT_EQ(Label2(), L"-----");
}

TEST_F(Form4Test, WriteWhileAbsentCreatesItHiddenAndOpeningShowsTheValue) {
  form4().ShowFrequency(6000);
  ASSERT_NE(toolkit.Window("Form4"), nullptr);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Checked("oshirase"));

  form4().ShowFrequency(27000);  // a hidden window takes further writes
  ChooseMenuItem();

  EXPECT_TRUE(Open());
  EXPECT_TRUE(Checked("oshirase"));
  EXPECT_EQ(Label2(), L"27000") << "plain digits, no grouping";
  EXPECT_EQ(toolkit.windowsCreated("Form4"), 1);
}

TEST_F(Form4Test, WriteWhileOpenShowsAtOnce) {
  ChooseMenuItem();
  form4().ShowFrequency(100);
  EXPECT_EQ(Label2(), L"100");
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Checked("oshirase"));
}

TEST_F(Form4Test, EveryWayOfClosingClearsTheMarkAndDiscardsTheValue) {
  struct Case {
    std::string way;
    // Receives the fixture as an argument, since the table's functions capture nothing.
    std::function<void(Form4Test&)> close;
  } cases[] = {
      {"close button", [](Form4Test& t) { t.window("Form4").Click("Command1"); }},
      {"close box", [](Form4Test& t) { t.window("Form4").CloseBox(); }},
      {"menu item", [](Form4Test& t) { t.ChooseMenuItem(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    ChooseMenuItem();
    form4().ShowFrequency(8000);
    ASSERT_TRUE(Open());

    c.close(*this);

    EXPECT_EQ(toolkit.Window("Form4"), nullptr);
    EXPECT_FALSE(Checked("oshirase"));
    ChooseMenuItem();  // one choice opens it again
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Checked("oshirase"));
    EXPECT_EQ(Label2(), L"-----");
    // All rows share one program, so the window is closed again here; otherwise the next row's
    // first choice would close it instead of opening it.
    ChooseMenuItem();
  }
}

}  // namespace
}  // namespace hm::testing
