// Exceptions of the platform layer. Module code throws and catches none of these itself: an
// invalid collection index throws, and the layer's event dispatch and modal loops catch and
// report it once (see services/Dispatch.h).
#pragma once

#include "PlatformApi.h"

#include <stdexcept>
#include <string>

class VLCR_PLATFORM_API CException : public std::runtime_error
{
public:
    explicit CException(const std::string& what) : std::runtime_error(what) {}
    ~CException() override;
};

// A bad index or position given to a collection, or another invalid argument.
class VLCR_PLATFORM_API CInvalidArgException : public CException
{
public:
    explicit CInvalidArgException(const std::string& what = "Invalid argument") : CException(what) {}
    ~CInvalidArgException() override;
};

// A file operation that failed where the caller asked for an exception (CFile, CArchive).
class VLCR_PLATFORM_API CFileException : public CException
{
public:
    explicit CFileException(const std::string& what) : CException(what) {}
    ~CFileException() override;
};

[[noreturn]] VLCR_PLATFORM_API void AfxThrowInvalidArgException(const char* what = "Invalid argument");
