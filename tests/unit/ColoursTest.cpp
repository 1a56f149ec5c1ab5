// Which colour each surface of a form takes, with the designed colours and
// in high contrast.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Colours.h"

namespace hm::platform {

// GoogleTest finds this through the namespace of the types inside Paint, so it has to stay in
// hm::platform and outside the unnamed namespace below; moved there, a failed comparison would no
// longer print the colour in this form. The braces turn each channel into an int, so it prints as
// a number and not as a character.
void PrintTo(const Paint& paint, std::ostream* out) {
  if (const auto* c = std::get_if<Color>(&paint))
    *out << "rgb(" << int{c->r} << ", " << int{c->g} << ", " << int{c->b} << ")";
  else
    *out << "system colour " << static_cast<int>(std::get<SystemColour>(paint));
}

namespace {

constexpr Color kYellow{255, 255, 192}, kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(ColoursTest, EachSurfaceTakesTheDesignedColourOrTheSystemsInHighContrast) {
  FormSpec dialog;  // on the dialog colour
  FormSpec coloured;
  coloured.backColor = kYellow;
  const ControlSpec plain = ControlSpec{.kind = ControlKind::Label};
  // ForeColor gives back a changed spec and leaves plain as it was, which is why plain can still
  // serve as the undesigned control in the table.
  const ControlSpec inked = plain.ForeColor(kRed);
  const ControlSpec link = inked.ActsAs(Acts::Link);
  const ControlSpec filled = ControlSpec{.kind = ControlKind::Shape}.BackColor(kBlue);
  const ControlSpec onWindow = ControlSpec{.kind = ControlKind::Picture}.WindowColor();
  const ControlSpec picture = ControlSpec{.kind = ControlKind::Picture}.BackColor(kBlue);
  const ControlSpec field = ControlSpec{.kind = ControlKind::TextField}.ForeColor(kRed);
  const ControlSpec check = ControlSpec{.kind = ControlKind::CheckBox};
  using S = SystemColour;
  struct Case {
    const char* what;
    Paint designed, highContrast;
    // Called with false for the designed colours and with true for high contrast. The lambdas hold
    // the specs above by reference, so those must be declared before the table and outlive it.
    std::function<Paint(bool)> paint;
  } cases[] = {
      {"dialog's back", S::Dialog, S::Dialog, [&](bool hc) { return FormBack(dialog, hc); }},
      {"coloured form's back", kYellow, S::Window, [&](bool hc) { return FormBack(coloured, hc); }},
      {"ink undesigned", S::WindowText, S::DialogText,
       [&](bool hc) { return Ink(dialog, plain, hc, S::WindowText); }},
      {"ink undesigned on a coloured form", Color{}, S::WindowText,
       [&](bool hc) { return Ink(coloured, plain, hc, Color{}); }},
      {"ink designed", kRed, S::DialogText,
       [&](bool hc) { return Ink(dialog, inked, hc, Color{}); }},
      {"link", kRed, S::Link, [&](bool hc) { return Ink(coloured, link, hc, Color{}); }},
      {"shape filled", kBlue, S::Window, [&](bool hc) { return ShapeFill(coloured, filled, hc); }},
      {"shape unfilled", kYellow, S::Window,
       [&](bool hc) { return ShapeFill(coloured, plain, hc); }},
      {"picture on the window colour", S::Window, S::Window,
       [&](bool hc) { return PictureBack(coloured, onWindow, hc); }},
      {"picture on its own colour", kBlue, kBlue,
       [&](bool hc) { return PictureBack(dialog, picture, hc); }},
      {"picture on the form", kYellow, S::Window,
       [&](bool hc) { return PictureBack(coloured, plain, hc); }},
      {"editable field's back", S::Window, S::Window,
       [&](bool hc) { return ChildBack(coloured, &field, true, hc); }},
      {"read-only field's back", S::Dialog, S::Dialog,
       [&](bool hc) { return ChildBack(coloured, &field, false, hc); }},
      {"check box's back", kYellow, S::Window,
       [&](bool hc) { return ChildBack(coloured, &check, false, hc); }},
      {"unknown child's back", S::Dialog, S::Dialog,
       [&](bool hc) { return ChildBack(dialog, nullptr, false, hc); }},
  };
  // In high contrast the surface behind decides the ink: on the dialog colour it becomes
  // DialogText, on a coloured form WindowText, and a link takes Link on either count of its own. A
  // picture with its own colour is the exception and stays blue in both passes.
  for (const auto& c : cases) {
    EXPECT_EQ(c.paint(false), c.designed) << c.what;
    EXPECT_EQ(c.paint(true), c.highContrast) << c.what << ", high contrast";
  }
}

TEST(ColoursTest, AChildKeepsItsOwnTextColourUnlessDesignedOrInHighContrast) {
  const ControlSpec field = ControlSpec{.kind = ControlKind::TextField};
  const ControlSpec inked = field.ForeColor(kRed);
  using S = SystemColour;
  struct Case {
    const char* what;
    // A null pointer stands for a child that has no spec; it keeps its own colour just like an
    // undesigned one.
    const ControlSpec* control;
    bool edit, highContrast;
    // No value means that the child's own text colour is left alone. In high contrast the designed
    // red gives way: WindowText for an editable child, DialogText for the others.
    std::optional<Paint> expected;
  } cases[] = {
      {"undesigned", &field, true, false, std::nullopt},
      {"unknown child", nullptr, false, false, std::nullopt},
      {"designed", &inked, false, false, Paint{kRed}},
      {"editable, high contrast", &inked, true, true, Paint{S::WindowText}},
      {"other, high contrast", &inked, false, true, Paint{S::DialogText}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChildText(c.control, c.edit, c.highContrast), c.expected) << c.what;
}

}  // namespace
}  // namespace hm::platform
