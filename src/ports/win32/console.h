// The standard streams of a GUI-subsystem program, which Windows starts with
// no console: they are connected to the console of the program that started
// it, where there is one, and made binary; and the program's own output
// streams, which write whole lines the way the place they go to reads them.
#pragma once

// Connects the standard streams that are not redirected to a file or a
// pipe (those keep their handle) to the parent's console, when the parent
// has one.
void ConnectParentConsole();

// Binary standard streams: "\n" stays one byte on the way out (as on every
// other host) and a script's bytes arrive unchanged.
void UseBinaryStandardStreams();

// std::cout and std::cerr write whole lines, each in one call: to a console
// as UTF-16 (WriteConsoleW), which shows every letter whatever the console's
// code page; to a file or a pipe as the UTF-8 bytes the program wrote. A
// console shows a UTF-8 letter split across two writes as garbage, and the
// C runtime's unbuffered stderr writes a byte at a time. A partial line goes
// out when the stream is flushed (a progress line) or the program ends.
void UseLineStreams();

