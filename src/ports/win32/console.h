// The standard streams of a GUI-subsystem program, which Windows starts with
// no console: they are connected to the console of the program that started
// it, where there is one, and made binary.
#pragma once

// Connects the standard streams that are not redirected to a file or a
// pipe (those keep their handle) to the parent's console, when the parent
// has one. Its output code page is UTF-8 until this program ends.
void ConnectParentConsole();

// The console's output code page is UTF-8 until this program ends (the
// console twin's own console, or the parent's once connected); nothing
// happens without a console.
void UseUtf8Console();

// Binary standard streams: "\n" stays one byte on the way out (as on every
// other host) and a script's bytes arrive unchanged.
void UseBinaryStandardStreams();
