// What both Windows programs do before the game's own start-up: the wide
// command line as UTF-8 strings and the standard streams set up for the
// program's subsystem.
#pragma once

// `console`: started as tirva.com (console subsystem), whose standard
// streams are its console's already; otherwise tirva.exe (GUI subsystem).
int StartTirva(bool console);
