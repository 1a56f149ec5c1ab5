// The smallest tone program: a hidden window with one notification-area icon
// whose timer plays a 1 s tone every 2 s through the sound device, opened for
// each tone and closed after it, with nothing opened before. The benchmark
// sets the lateness of ハミナギ's first tone against that of its first tone:
// what the first opening of a sound device in a process costs.
#include <windows.h>
// After windows.h, which they need.
#include <mmsystem.h>
#include <shellapi.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kIconId = 1;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kIntervalMs = 2000;
constexpr int kToneMs = 1000;
constexpr int kRate = 48000;
constexpr int kFadeSamples = kRate * 5 / 1000;
constexpr int kPeak = 16384;  // as ハミナギ's tone

NOTIFYICONDATAW IconData(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kIconId;
  data.uFlags = NIF_ICON | NIF_TIP;
  data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpyW(data.szTip, L"ToneBaseline");
  return data;
}

// A sine with raised-cosine fades of 5 ms, as ハミナギ's tone.
std::vector<std::int16_t> Tone(int hz) {
  const double pi = std::acos(-1.0);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate / 1000) * kToneMs);
  const int count = static_cast<int>(samples.size());
  for (int n = 0; n < count; ++n) {
    const int edge = n < count - 1 - n ? n : count - 1 - n;
    const double gain = edge >= kFadeSamples ? 1.0 : 0.5 - 0.5 * std::cos(pi * edge / kFadeSamples);
    samples[n] =
        static_cast<std::int16_t>(std::lround(kPeak * gain * std::sin(2.0 * pi * hz * n / kRate)));
  }
  return samples;
}

// Opens the device, plays the tone to its end and closes the device.
void PlayTone(int hz) {
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kRate * 2;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                  CALLBACK_EVENT) == MMSYSERR_NOERROR) {
    std::vector<std::int16_t> samples = Tone(hz);
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
    waveOutPrepareHeader(device, &header, sizeof header);
    if (waveOutWrite(device, &header, sizeof header) == MMSYSERR_NOERROR) {
      while (!(header.dwFlags & WHDR_DONE) && WaitForSingleObject(done, 5000) == WAIT_OBJECT_0) {
      }
    }
    waveOutUnprepareHeader(device, &header, sizeof header);
    waveOutClose(device);
  }
  CloseHandle(done);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static int tones = 0;
  if (message == WM_TIMER && wParam == kTimerId) {
    PlayTone(6000 + 1000 * (tones++ % 3));
    return 0;
  }
  if (message == WM_DESTROY) {
    NOTIFYICONDATAW data = IconData(window);
    Shell_NotifyIconW(NIM_DELETE, &data);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"ToneBaseline";
  RegisterClassW(&windowClass);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"ToneBaseline", WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  NOTIFYICONDATAW data = IconData(window);
  Shell_NotifyIconW(NIM_ADD, &data);
  SetTimer(window, kTimerId, kIntervalMs, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
