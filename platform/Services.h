// The system calls the program makes, each behind a small interface with a
// Win32 implementation (platform/win32) and an in-memory one for tests
// (platform/memory).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/FileReading.h"
#include "platform/Toolkit.h"

namespace hm::platform {

// One key of a profile file with the value to store.
struct ProfileKey {
  std::wstring section, key, value;
};

// The profile (INI) file functions.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // Whether the file can be read, is not there, or stays unreadable however
  // long it is tried (platform/FileReading.h). The readers below answer a
  // file they cannot read as if it had no keys.
  virtual FileCheck Check(const std::wstring& path) = 0;
  // The value of a key, without blanks before or after it, cut to
  // bufferChars - 1 characters; empty when the file, section or key is missing.
  virtual std::wstring Read(const std::wstring& path, const std::wstring& section,
                            const std::wstring& key, std::size_t bufferChars) = 0;
  // Whether the file has a heading of the section, keys under it or not;
  // false when the file is missing.
  virtual bool HasSection(const std::wstring& path, const std::wstring& section) = 0;
  // Replaces the key's value, or adds the key, its section and the file.
  // Returns false when the file could not be written.
  virtual bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) = 0;
  // Writes the keys, in order, as one save: into a copy beside the file
  // (SaveCopyPath), which then takes the file's place in one step. Afterwards
  // the file holds every key, or, when false is returned, is as it was.
  virtual bool WriteAll(const std::wstring& path, const std::vector<ProfileKey>& keys) = 0;
  // Whether a value written comes back as the same text: the profile writer
  // writes a new file in the system's code page, and a character that the
  // code page lacks comes back as another one.
  virtual bool ReadsBackAsWritten(const std::wstring& value) const = 0;
};

// Speaker tones and blocking pauses.
class Sound {
 public:
  virtual ~Sound() = default;
  // Sounds one tone; returns when the tone has ended.
  virtual void Beep(int frequencyHz, int durationMs) = 0;
  // Readies the sound device, where a tone needs one, so that the next tone
  // starts on time; it costs nothing while no tone plays.
  virtual void WarmUp() = 0;
  // Blocks the thread.
  virtual void Sleep(int milliseconds) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Asks the shell to open a document or address ("open", SW_SHOW, the
  // desktop window as owner); the result is not examined.
  virtual void Open(const std::wstring& document) = 0;
};

// The process and its surroundings.
class System {
 public:
  virtual ~System() = default;
  // The directory holding the executable (its real one, links followed),
  // without a trailing backslash except at the root of a drive.
  virtual std::wstring ProgramDirectory() const = 0;
  // True when another instance of the program is already running; the
  // asking instance then holds no mark that a later start would find.
  virtual bool AnotherInstanceRunning() = 0;
  // Ends the program at once: no further handler runs.
  virtual void EndNow() = 0;
  virtual std::wstring ThousandsSeparator() const = 0;
  virtual std::wstring DecimalSeparator() const = 0;
};

// Everything a window or rule of the program may call on.
struct Platform {
  Toolkit& toolkit;
  ProfileFile& profile;
  Sound& sound;
  Shell& shell;
  System& system;
};

}  // namespace hm::platform
