// A trace of a Win32 call that failed, for whoever watches the debugger
// output (OutputDebugStringW; under Wine, WINEDEBUG=warn+seh shows it): the
// program, the call's name, the error number and the system's text for it;
// or of an exception that was stopped. It changes nothing else: the thread's
// last error stays as it was.
#pragma once

#include <windows.h>

namespace hm::win32 {

// For calls that report their failure through GetLastError.
void TraceLastError(const wchar_t* call);

// For calls that return their error code instead (the waveOut functions).
void TraceResult(const wchar_t* call, unsigned int result);

// For the exception being handled; only inside a catch block. `where` says
// what stopped it.
void TraceCurrentException(const wchar_t* where);

// The call's result, traced with the last error when it is null or false.
template <class Result>
Result TraceIfFailed(Result result, const wchar_t* call) {
  if (!result) TraceLastError(call);
  return result;
}

}  // namespace hm::win32
