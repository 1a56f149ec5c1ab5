// What the inspector tells about the system and about a program file, for the
// tests that check a prefix's settings and a packaged program.
#pragma once

// --system: the Windows version the system reports and the user locale's name
// and number separators, as JSON.
int PrintSystem();

// --version FILE: the file's version record (the fixed numbers and the texts
// of its first language), as JSON.
int PrintVersionRecord(const wchar_t* path);
