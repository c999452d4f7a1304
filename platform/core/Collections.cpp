/*
 * Keeps one open node source per thread; opening returns the one it displaces, so that nested
 * users can put it back.
 */
#include "Collections.h"

namespace
{
thread_local CListNodeSource* t_openNodeSource = nullptr;
}

CListNodeSource* FindListNodeSource(const void* list)
{
    CListNodeSource* source = t_openNodeSource;
    return source && source->HoldsNewObject(list) ? source : nullptr;
}

CListNodeSource* OpenListNodeSource(CListNodeSource* source)
{
    CListNodeSource* previous = t_openNodeSource;
    t_openNodeSource = source;
    return previous;
}
