// A stretch of work (opening a project) during which the catalog library's common materials and
// the data archives' block files cannot change: no dialog runs and nothing is written. While
// a CSteadyLibrary lives on a thread, the units built on that thread ask the library for each
// material name only once; every later lookup of the same name is answered from what was kept,
// the kept block files are checked against the disk once per stretch (KeptBlocks.h), and each
// molding profile is read once per stretch (units/model/UnitMoldings.cpp).
// Without one, every lookup asks again (the library's materials may change between two
// insertions). Scopes nest; what was kept is dropped when the outermost one ends.
#pragma once

#include "CString.h"

class IUnitMaterials;

class CSteadyLibrary
{
public:
    CSteadyLibrary();
    ~CSteadyLibrary();
    CSteadyLibrary(const CSteadyLibrary&) = delete;
    CSteadyLibrary& operator=(const CSteadyLibrary&) = delete;

    // True while a scope lives on this thread.
    static bool IsActive();
    // The library's answer (GetMaterialBuffer of folder 1) for name: asked once per scope,
    // materials and name; outside a scope, asked every time. False, text empty, when the library
    // has no such material.
    static bool CommonMaterialAnswer(IUnitMaterials* materials, const CString& name,
                                     CString& text);
    // The number of the outermost scope living on this thread (each one a new number, never
    // 0); 0 outside a scope.
    static unsigned long StretchNumber();
};
