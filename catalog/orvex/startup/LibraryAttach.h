// The library's attach and detach. Loading libOrvex.so sets it up (there is no operating-system
// entry point for it here): its resource module joins the process's chain of modules, so the
// host finds the library's dialogs, icons and bitmaps, and its run-time classes are in the one
// class registry of the platform layer. Unloading ends it. Built into Orvex only.
#pragma once

class CResourceModule;

// Orvex's own module: the resource module of every dialog entry point. Null before attach and
// after detach.
extern CResourceModule* g_hOrvexInstance;
