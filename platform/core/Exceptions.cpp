/*
 * Out-of-line destructors anchor each exception's vtable and type information in this one library.
 */
#include "Exceptions.h"

CException::~CException() = default;
CInvalidArgException::~CInvalidArgException() = default;
CFileException::~CFileException() = default;

void AfxThrowInvalidArgException(const char* what)
{
    throw CInvalidArgException(what);
}
