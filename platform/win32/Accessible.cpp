#include "platform/win32/Accessible.h"

#include <utility>

#include "platform/win32/MessageGuard.h"

namespace hm::win32 {

namespace {

constexpr IID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kDispatchId = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr wchar_t kQuestion[] = L"an accessibility question";
// A text the model never gives.
constexpr std::optional<std::wstring> ObjectFacts::*kNoText = nullptr;

void Clear(BSTR* out) { *out = nullptr; }
void Clear(VARIANT* out) { VariantInit(out); }

HRESULT Put(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Put(long value, VARIANT* out) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

}  // namespace

// The COM object. Its questions about itself go to the model first, then to
// the standard object; its children are the model's.
class AccessibleWindow::Object final : public IAccessible {
 public:
  Object(HWND hwnd, AccessibleModel& model) : model_(&model) {
    // The result is not kept: standard_ stays null when no standard object could be made, and
    // every method that forwards to it tests for null first.
    CreateStdAccessibleObject(hwnd, static_cast<LONG>(OBJID_CLIENT), kAccessibleId,
                              reinterpret_cast<void**>(&standard_));
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Called by the window's destructor and again by this object's own. The second call finds
  // standard_ null and releases nothing. Once model_ is null, questions that need the model or the
  // standard object return RPC_E_DISCONNECTED.
  void Detach() {
    model_ = nullptr;
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(id, kUnknownId) || IsEqualIID(id, kDispatchId) ||
        IsEqualIID(id, kAccessibleId)) {
      *out = static_cast<IAccessible*>(this);
      // One pointer serves all three ids, since IAccessible derives from IDispatch and that from
      // IUnknown. The reference added here belongs to the caller, who must release it.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is copied first, because the member no longer exists once the object has
    // deleted itself.
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: not offered; clients use the interface's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!model_) return RPC_E_DISCONNECTED;
    return standard_ ? standard_->get_accParent(parent) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!model_) return RPC_E_DISCONNECTED;
    const int own = Count();
    if (own >= 0) {
      *count = own;
      return S_OK;
    }
    return standard_ ? standard_->get_accChildCount(count) : (*count = 0, S_OK);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    *out = nullptr;
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    if (index < 0) return E_INVALIDARG;
    if (Count() < 0) return standard_ ? standard_->get_accChild(child, out) : S_FALSE;
    HWND window = ChildFacts(index).window;
    if (!window) return S_FALSE;  // a simple element, answered by this object
    return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kDispatchId,
                                      reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return Fact(child, out, &ObjectFacts::name, &IAccessible::get_accName);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Fact(child, out, &ObjectFacts::value, &IAccessible::get_accValue);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Fact(child, out, &ObjectFacts::action, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    return Fact(child, out, &ObjectFacts::role, &IAccessible::get_accRole);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return Fact(child, out, &ObjectFacts::state, &IAccessible::get_accState);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Fact(child, out, &ObjectFacts::description, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Fact(child, out, kNoText, &IAccessible::get_accHelp);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Fact(child, out, kNoText, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    *file = nullptr;
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    if (index >= 0 || !standard_) return S_FALSE;
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    VariantInit(out);
    if (!model_) return RPC_E_DISCONNECTED;
    return standard_ ? standard_->get_accFocus(out) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    VariantInit(out);
    if (!model_) return RPC_E_DISCONNECTED;
    return standard_ ? standard_->get_accSelection(out) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    if (index >= 0 || !standard_) return DISP_E_MEMBERNOTFOUND;
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    *left = *top = *width = *height = 0;
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    const auto facts = Facts(index);
    if (facts.screenRect) {
      const RECT& r = *facts.screenRect;
      *left = r.left;
      *top = r.top;
      *width = r.right - r.left;
      *height = r.bottom - r.top;
      return S_OK;
    }
    if (index >= 0 || !standard_) return S_FALSE;
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    VariantInit(out);
    int index = 0;
    if (HRESULT hr = ChildIndex(start, index); hr != S_OK) return hr;
    if (index >= 0 || !standard_) return S_FALSE;
    return standard_->accNavigate(direction, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    VariantInit(out);
    if (!model_) return RPC_E_DISCONNECTED;
    // The controls drawn by the window are found here; a child window, by the
    // standard object.
    const POINT point = {x, y};
    const int count = Count();
    for (int i = count - 1; i >= 0; --i) {
      const auto facts = ChildFacts(i);
      if (facts.window || !facts.screenRect || !PtInRect(&*facts.screenRect, point)) continue;
      if (facts.state && (*facts.state & STATE_SYSTEM_INVISIBLE)) continue;
      return Put(static_cast<long>(i) + 1, out);
    }
    return standard_ ? standard_->accHitTest(x, y, out) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    if (Act(index)) return S_OK;
    if (index >= 0 || !standard_) return DISP_E_MEMBERNOTFOUND;
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so the object can end only through its last Release, not by a delete elsewhere or as
  // a local variable.
  ~Object() { Detach(); }

  // The model's answers. No exception unwinds into the caller's COM frames:
  // one (a failed allocation) is traced and counts as no answer.
  int Count() const noexcept {
    return Guarded(
        kQuestion, [&] { return model_->ChildCount(); }, [] { return 0; });
  }
  ObjectFacts SelfFacts() const noexcept {
    return Guarded(
        kQuestion, [&] { return model_->Self(); }, [] { return ObjectFacts{}; });
  }
  ObjectFacts ChildFacts(int index) const noexcept {
    return Guarded(
        kQuestion, [&] { return model_->Child(index); }, [] { return ObjectFacts{}; });
  }
  bool Act(int index) const noexcept {
    return Guarded(
        L"an accessible default action", [&] { return model_->DoDefaultAction(index); },
        [] { return false; });
  }

  // The model's index of a child (-1 for the object itself).
  HRESULT ChildIndex(const VARIANT& child, int& index) const {
    if (!model_) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
      index = -1;
      return S_OK;
    }
    const int count = Count();
    if (child.lVal < 1 || child.lVal > (count < 0 ? LONG_MAX : count)) return E_INVALIDARG;
    index = static_cast<int>(child.lVal) - 1;
    return S_OK;
  }
  ObjectFacts Facts(int index) const {
    if (index >= 0 && Count() < 0) return {};
    return index < 0 ? SelfFacts() : ChildFacts(index);
  }

  // One fact of the object or of a child: the model's where it gives it, the
  // standard object's for the object itself; a child that the model lists
  // has no other. A fact the model never gives (no member) is the standard
  // object's alone.
  template <class Out, class Value>
  HRESULT Fact(const VARIANT& child, Out* out, std::optional<Value> ObjectFacts::*fact,
               HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, Out*)) {
    Clear(out);
    int index = 0;
    if (HRESULT hr = ChildIndex(child, index); hr != S_OK) return hr;
    if (fact) {
      const auto facts = Facts(index);
      if (facts.*fact) return Put(*(facts.*fact), out);
    }
    if (index >= 0 && Count() >= 0) return S_FALSE;
    return standard_ ? (standard_->*standard)(child, out) : S_FALSE;
  }

  // Starts at 1 for the window that creates the object; the window gives this reference back in
  // its destructor.
  long references_ = 1;
  // Not owned; null from Detach on.
  AccessibleModel* model_;
  // Owned: holds one reference, which Detach releases.
  IAccessible* standard_ = nullptr;
};

AccessibleWindow::~AccessibleWindow() {
  // Null when no client has been given an object.
  if (!object_) return;
  // Comes first, so that a call arriving during the steps below no longer reaches the model.
  object_->Detach();
  // Clients that still hold the object get "gone" from the system from now on.
  CoDisconnectObject(object_, 0);
  // Gives up the window's own reference. The object deletes itself now or, if a client still holds
  // it, at that client's last Release.
  object_->Release();
}

LRESULT AccessibleWindow::Answer(WPARAM wParam, LPARAM lParam) {
  // Both sides are cut to 32 bits, because the negative object id may arrive in a 64-bit lParam
  // with or without its sign extended.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  if (!object_) {
    // The object reaches other processes through COM, which this thread
    // joins when a client first asks; a program nobody reads never loads it.
    static const bool joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // The attempt is made once and its result kept. Joining again in the same mode counts as
    // success; after a failure each request is left to the system.
    if (!joined) return 0;
    object_ = new Object(hwnd_, model_);
  }
  // The result carries the object to the client; the window's own reference stays in object_ for
  // the next request.
  return LresultFromObject(kAccessibleId, wParam, object_);
}

void AccessibleWindow::NameChanged(int index) {
  // The index goes out as the child id, so the first child is 1, and 0 would announce the object
  // itself. No object need exist yet.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, index);
}

}  // namespace hm::win32
