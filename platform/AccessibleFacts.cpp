#include "platform/AccessibleFacts.h"

#include "platform/AccessMark.h"
#include "platform/DecimalText.h"

namespace hm::platform {

namespace {

const std::wstring kBlanks = L" \t\u3000";

// A text as a name: without the blanks around it and the colon that ends a
// caption.
std::wstring Trimmed(std::wstring text) {
  const auto last = text.find_last_not_of(kBlanks + L":：");
  text.erase(last == std::wstring::npos ? 0 : last + 1);
  const auto first = text.find_first_not_of(kBlanks);
  return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

// Parts joined into one thing to hear, a pause between each.
std::wstring Joined(const std::vector<std::wstring>& parts, const std::wstring& between) {
  std::wstring out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    out += (out.empty() ? L"" : between) + part;
  }
  return out;
}

bool IsText(const ControlSpec& c) {
  return c.kind == ControlKind::Label || c.kind == ControlKind::OptionButton ||
         c.kind == ControlKind::CheckBox;
}

// A control on the field's line of the form: at its height, drawn on the form
// itself.
bool OnRowOf(const ControlSpec& c, const ControlSpec& field) {
  return c.container.empty() && c.top == field.top;
}

std::wstring TextOf(const ControlSpec& c, const LiveControl& live) {
  return Trimmed(c.kind == ControlKind::Label ? live.text : WithoutAccessMark(live.text));
}

// A label that goes on where the label before it in the table ends, on the
// same line: the two read as one text.
bool Continues(const std::vector<ControlSpec>& table, std::size_t i) {
  if (i == 0) return false;
  const ControlSpec& before = table[i - 1];
  const ControlSpec& c = table[i];
  const auto plainLabel = [](const ControlSpec& s) {
    return s.kind == ControlKind::Label && s.acts == Acts::Display;
  };
  return plainLabel(before) && plainLabel(c) && before.container == c.container &&
         before.top == c.top && before.left + before.width == c.left;
}

class Reader {
 public:
  Reader(const FormSpec& form, const std::vector<LiveControl>& live)
      : table_(form.controls), live_(live) {}

  // A field is named by the texts before it on its line. Two fields on one
  // line with a text ending in "～" between them give a range: the first is
  // its lower bound, the second its upper bound. A field with no text before
  // it takes the nearest label above it in the table.
  std::wstring FieldName(std::size_t field) const {
    const ControlSpec& f = table_[field];
    std::vector<std::wstring> all, beforeFirstField;
    std::wstring nearest;
    bool fieldBefore = false, upper = false;
    for (std::size_t i = 0; i < field; ++i) {
      const ControlSpec& c = table_[i];
      if (c.kind == ControlKind::Label && c.container.empty()) nearest = Trimmed(live_[i].text);
      if (!OnRowOf(c, f) || c.left >= f.left) continue;
      if (c.kind == ControlKind::TextField) fieldBefore = true;
      if (!IsText(c)) continue;
      const std::wstring text = TextOf(c, live_[i]);
      all.push_back(text);
      if (!fieldBefore) beforeFirstField.push_back(text);
      upper = fieldBefore && EndsInRangeMark(text);
    }
    if (upper) return Joined(beforeFirstField, L" ") + L"の上限";
    std::wstring name = Joined(all, L" ");
    if (name.empty()) name = nearest;
    return LowerBound(field) ? name + L"の下限" : name;
  }

  // A number field is described by its unit, the first word of the text after
  // it on its line, and the numbers its arrows run through.
  std::wstring FieldDescription(std::size_t field) const {
    const ControlSpec& f = table_[field];
    std::wstring unit;
    for (std::size_t i = field + 1; i < table_.size() && unit.empty(); ++i) {
      const ControlSpec& c = table_[i];
      if (!OnRowOf(c, f) || c.left <= f.left || !IsText(c)) continue;
      const std::wstring text = TextOf(c, live_[i]);
      unit = text.substr(0, text.find_first_of(kBlanks + L"(（"));
    }
    std::wstring range;
    if (const auto& arrows = live_[field].arrows)
      range = DecimalText(arrows->lowest) + L"～" + DecimalText(arrows->highest);
    return Joined({unit, range, f.tooltip}, L"、");
  }

  std::vector<AccessibleObject> Objects() const {
    std::vector<AccessibleObject> objects;
    for (std::size_t i = 0; i < table_.size(); ++i) Add(objects, i);
    JoinContinued(objects);
    return objects;
  }

 private:
  // The objects the control at row i of the table makes (none, one, or a
  // field and its arrows), or its text added to the one it continues.
  void Add(std::vector<AccessibleObject>& objects, std::size_t i) const {
    const ControlSpec& c = table_[i];
    const LiveControl& live = live_[i];
    AccessibleObject o{.controls = {i}};
    switch (c.kind) {
      case ControlKind::Line:
      case ControlKind::Shape:
        return;  // they only decorate
      case ControlKind::Picture:
        // A picture says something only where the table names it.
        if (c.accessibleName.empty()) return;
        Drawn(o, c, c.accessibleName);
        break;
      case ControlKind::Label:
        if (Continues(table_, i)) {
          objects.back().controls.push_back(i);
          return;
        }
        Drawn(o, c, c.accessibleName.empty() ? Trimmed(live.text) : c.accessibleName);
        if (o.role == AccessibleRole::Link) o.value = live.text;
        break;
      case ControlKind::TextField:
        o.role = AccessibleRole::Text;
        o.name = FieldName(i);
        o.description = FieldDescription(i);
        o.value = live.text;
        break;
      case ControlKind::Button:
        o.role = AccessibleRole::PushButton;
        o.name = WithoutAccessMark(live.text);
        o.action = L"押す";
        break;
      case ControlKind::OptionButton:
        o.role = AccessibleRole::OptionButton;
        o.name = WithoutAccessMark(live.text);
        o.action = L"選択";
        break;
      case ControlKind::CheckBox:
        o.role = AccessibleRole::CheckBox;
        o.name = WithoutAccessMark(live.text);
        o.action = live.checked ? L"チェックを外す" : L"チェックする";
        break;
    }
    if (c.kind != ControlKind::TextField) o.description = c.tooltip;
    objects.push_back(o);
    if (c.kind == ControlKind::TextField && live.arrows) {
      o.arrows = true;
      o.role = AccessibleRole::SpinButton;
      objects.push_back(o);
    }
  }

  // A text that continues another adds its words and its tip to it.
  void JoinContinued(std::vector<AccessibleObject>& objects) const {
    for (auto& o : objects) {
      if (o.controls.size() < 2) continue;
      std::wstring text;
      std::vector<std::wstring> tips;
      for (std::size_t i : o.controls) {
        text += live_[i].text;
        tips.push_back(table_[i].tooltip);
      }
      o.name = Trimmed(text);
      o.description = Joined(tips, L"、");
    }
  }

  static bool EndsInRangeMark(const std::wstring& text) {
    return !text.empty() && (text.back() == L'～' || text.back() == L'〜');
  }

  // Whether a text ending in "～" and then another field follow the field on
  // its line.
  bool LowerBound(std::size_t field) const {
    const ControlSpec& f = table_[field];
    bool mark = false;
    for (std::size_t i = field + 1; i < table_.size(); ++i) {
      const ControlSpec& c = table_[i];
      if (!OnRowOf(c, f) || c.left <= f.left) continue;
      if (c.kind == ControlKind::TextField) return mark;
      if (IsText(c)) mark = EndsInRangeMark(TextOf(c, live_[i]));
    }
    return false;
  }

  // A drawn control is what it acts as.
  static void Drawn(AccessibleObject& o, const ControlSpec& c, const std::wstring& name) {
    o.name = name;
    switch (c.acts) {
      case Acts::Link:
        o.role = AccessibleRole::Link;
        o.action = L"ジャンプ";
        break;
      case Acts::PushButton:
        o.role = AccessibleRole::PushButton;
        o.action = L"押す";
        break;
      case Acts::Display:
        o.role =
            c.kind == ControlKind::Picture ? AccessibleRole::Graphic : AccessibleRole::StaticText;
        break;
    }
  }

  const std::vector<ControlSpec>& table_;
  const std::vector<LiveControl>& live_;
};

}  // namespace

std::vector<AccessibleObject> AccessibleObjects(const FormSpec& form,
                                                const std::vector<LiveControl>& live) {
  if (live.size() != form.controls.size()) return {};
  return Reader(form, live).Objects();
}

std::wstring AccessibleFormName(const FormSpec& form, const std::wstring& caption) {
  return caption.empty() ? form.accessibleName : caption;
}

}  // namespace hm::platform
