// What a screen reader gets from a program: its windows as the system's
// accessibility interface presents them, for the tests that check that every
// control a user reads or acts on has a name, a role and a value.
#pragma once

// --accessible DESKTOP EXE: every visible top-level window of EXE on the
// desktop, each as a tree of accessible objects (name, role, role text,
// state, description, value, default action, location, children), as JSON.
int PrintAccessibleTree(const wchar_t* desktop, const wchar_t* exe);

// --events DESKTOP EXE SECONDS: the name and value changes that EXE's
// windows announce while the inspector listens, one JSON line each, with
// the object's name and value at the time the event arrived.
int PrintAccessibleEvents(const wchar_t* desktop, const wchar_t* exe, int seconds);
