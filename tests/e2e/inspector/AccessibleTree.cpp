/*
 * Reads another program's user interface through Microsoft Active Accessibility and prints it as
 * JSON, either as a tree of its shown windows or as a stream of name and value changes. Both entry
 * points attach the thread to the desktop, start COM and look the process up by its executable
 * name. For the tree, Object and Children call each other down from each window's client object.
 * For the stream, a hook calls OnEvent while the message loop runs, and watchedPid tells the
 * callback which process to report. Text taken from an accessible object passes through Text,
 * which frees it.
 */
#include "AccessibleTree.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AttachDesktop.h"
#include "JsonText.h"

namespace {

// The interface's identifier, given here: the one in MinGW's static oleacc
// library is wrong.
constexpr IID kAccessibleId = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The top client object has depth 0, and Children stops at depth 6, so at most seven levels are
// listed and the last shows an empty child list.
constexpr int kDeepest = 6;

// Takes ownership of the string: it is copied by its stored length and freed, so the caller must
// not use it again. Null gives an empty string.
std::wstring Taken(BSTR text) {
  std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return out;
}

// Frees the string on every path, so a caller passes each one once. A failure, S_FALSE or a null
// string becomes JSON null, which keeps "no name" apart from a name that is present but empty.
std::string Text(HRESULT hr, BSTR text) {
  if (FAILED(hr) || hr == S_FALSE || !text) {
    SysFreeString(text);
    return "null";
  }
  return Quoted(Taken(text));
}

// Accessibility calls name their target by a VARIANT: CHILDID_SELF means the object itself,
// another number one of its simple elements.
VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The buffer starts zeroed, so a role the system has no text for comes out as an empty string.
std::string RoleText(const VARIANT& role) {
  if (role.vt != VT_I4) return "null";
  wchar_t text[128] = {};
  GetRoleTextW(static_cast<DWORD>(role.lVal), text, 128);
  return Quoted(text);
}

// A child window comes as its window object, which holds its frame and its
// client object; the client is what a screen reader reads when the control
// takes the focus, so that is what is listed. The caller releases the result.
IAccessible* ClientOf(IAccessible* object) {
  HWND hwnd = nullptr;
  IAccessible* client = nullptr;
  if (SUCCEEDED(WindowFromAccessibleObject(object, &hwnd)) && hwnd &&
      SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kAccessibleId,
                                           reinterpret_cast<void**>(&client))) &&
      client) {
    return client;
  }
  // The extra reference lets the caller release the result the same way whether it is a new client
  // object or the object passed in.
  object->AddRef();
  return object;
}

// One object: the object itself (id CHILDID_SELF) or a simple element of it.
std::string Object(IAccessible* object, LONG id, int depth);

std::string Children(IAccessible* object, int depth) {
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count)) || count <= 0 || depth >= kDeepest) return "[]";
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG obtained = 0;
  // It may fill in fewer entries than the count asked for, so the loop below runs to obtained.
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return "[]";
  std::string out = "[";
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& c = children[static_cast<size_t>(i)];
    std::string item = "null";
    if (c.vt == VT_DISPATCH && c.pdispVal) {
      // QueryInterface and ClientOf each give a reference of their own, hence two releases here;
      // VariantClear below drops the one held by the VARIANT.
      IAccessible* child = nullptr;
      if (SUCCEEDED(c.pdispVal->QueryInterface(kAccessibleId, reinterpret_cast<void**>(&child)))) {
        IAccessible* client = ClientOf(child);
        item = Object(client, CHILDID_SELF, depth + 1);
        client->Release();
        child->Release();
      }
    } else if (c.vt == VT_I4) {
      // A number stands for a simple element with no object of its own, so the parent object is
      // asked about it by that id.
      item = Object(object, c.lVal, depth + 1);
    }
    VariantClear(&c);
    out += (i ? ", " : "") + item;
  }
  return out + "]";
}

std::string Object(IAccessible* object, LONG id, int depth) {
  VARIANT self = Child(id);
  BSTR name = nullptr, description = nullptr, value = nullptr, action = nullptr;
  const HRESULT nameResult = object->get_accName(self, &name);
  const HRESULT descriptionResult = object->get_accDescription(self, &description);
  const HRESULT valueResult = object->get_accValue(self, &value);
  const HRESULT actionResult = object->get_accDefaultAction(self, &action);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  object->get_accRole(self, &role);
  object->get_accState(self, &state);
  LONG left = 0, top = 0, width = 0, height = 0;
  // Gives a width and height, while the JSON holds edges: left 10 and width 20 print a right edge
  // of 30. If the call fails without setting them, the rectangle is all zeros.
  object->accLocation(&left, &top, &width, &height, self);
  std::string out = "{\"name\": " + Text(nameResult, name) +
                    ", \"role\": " + (role.vt == VT_I4 ? std::to_string(role.lVal) : "null") +
                    ", \"role_text\": " + RoleText(role) +
                    ", \"state\": " + (state.vt == VT_I4 ? std::to_string(state.lVal) : "null") +
                    ", \"description\": " + Text(descriptionResult, description) +
                    ", \"value\": " + Text(valueResult, value) +
                    ", \"action\": " + Text(actionResult, action) + ", \"rect\": [" +
                    std::to_string(left) + ", " + std::to_string(top) + ", " +
                    std::to_string(left + width) + ", " + std::to_string(top + height) + "]";
  VariantClear(&role);
  VariantClear(&state);
  // A simple element shares its parent's object, so asking that object for children here would
  // list the element's siblings beneath it.
  out += ", \"children\": " + (id == CHILDID_SELF ? Children(object, depth) : "[]");
  return out + "}";
}

// Compares names without regard to case and returns 0 when none matches. With several matching
// processes, the last in the snapshot wins.
DWORD ProcessId(const wchar_t* exe) {
  DWORD found = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set first.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, exe) == 0) found = entry.th32ProcessID;
  CloseHandle(snapshot);
  return found;
}

struct Search {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectShown(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->pid && IsWindowVisible(hwnd)) search->windows.push_back(hwnd);
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

}  // namespace

int PrintAccessibleTree(const wchar_t* desktopName, const wchar_t* exe) {
  HDESK desktop = AttachToDesktop(desktopName);
  if (!desktop) return 1;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Search search{ProcessId(exe), {}};
  // When the process is not found, no windows are collected and the output is an empty array,
  // still with exit code 0.
  if (search.pid) EnumDesktopWindows(desktop, CollectShown, reinterpret_cast<LPARAM>(&search));
  std::string out = "[";
  for (size_t i = 0; i < search.windows.size(); ++i) {
    HWND hwnd = search.windows[i];
    IAccessible* client = nullptr;
    std::string tree = "null";
    if (SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kAccessibleId,
                                             reinterpret_cast<void**>(&client))) &&
        client) {
      tree = Object(client, CHILDID_SELF, 0);
      client->Release();
    }
    wchar_t caption[256] = {};
    InternalGetWindowText(hwnd, caption, 256);
    out += std::string(i ? ",\n" : "\n") +
           "{\"hwnd\": " + std::to_string(reinterpret_cast<UINT_PTR>(hwnd)) +
           ", \"text\": " + Quoted(caption) + ", \"client\": " + tree + "}";
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  CoUninitialize();
  CloseDesktop(desktop);
  return 0;
}

namespace {

// Set before the hook is installed, since the callback has no parameter for the caller's own data.
DWORD watchedPid = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                      DWORD) {
  // The hook covers a range of event numbers, and the description change lies between these two.
  if (event != EVENT_OBJECT_NAMECHANGE && event != EVENT_OBJECT_VALUECHANGE) return;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != watchedPid) return;
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::string name = "null", value = "null";
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, idObject, idChild, &object, &child)) && object) {
    BSTR text = nullptr;
    HRESULT hr = object->get_accName(child, &text);
    name = Text(hr, text);
    // Text has already freed the name, so the pointer is cleared before it is used for the value.
    text = nullptr;
    hr = object->get_accValue(child, &text);
    value = Text(hr, text);
    object->Release();
  }
  VariantClear(&child);
  const char* kind = event == EVENT_OBJECT_NAMECHANGE ? "name" : "value";
  std::printf(
      "{\"event\": \"%s\", \"hwnd\": %llu, \"object\": %ld, \"child\": %ld, \"name\": %s, "
      "\"value\": %s}\n",
      kind, static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), idObject, idChild,
      name.c_str(), value.c_str());
  // Sends each line out at once, even when stdout is a pipe that would otherwise be buffered.
  std::fflush(stdout);
}

}  // namespace

int PrintAccessibleEvents(const wchar_t* desktopName, const wchar_t* exe, int seconds) {
  HDESK desktop = AttachToDesktop(desktopName);
  if (!desktop) return 1;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  watchedPid = ProcessId(exe);
  // Out-of-context events reach this thread through its message queue, so OnEvent runs here,
  // inside the loop below, and not in the watched program.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                       OnEvent, watchedPid, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) {
    std::fprintf(stderr, "SetWinEventHook failed (error %lu)\n", GetLastError());
    return 1;
  }
  // The first line says the inspector listens, so that a test acts only then.
  std::puts("{\"listening\": true}");
  std::fflush(stdout);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
    // Sleeps until a message arrives or the remaining time is up. The queue is then emptied,
    // because messages already looked at do not end the next wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWinEvent(hook);
  CoUninitialize();
  CloseDesktop(desktop);
  return 0;
}
