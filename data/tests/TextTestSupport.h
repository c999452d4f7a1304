// Shared by the tests of texts, lengths and expressions.
#pragma once

#include "CString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

// Runs a test under a process locale whose decimal separator is ",", so that any number read
// or written through the locale shows up as a wrong result.
class CCommaLocaleScope
{
public:
    CCommaLocaleScope()
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous ? previous : "C";
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CCommaLocaleScope() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CCommaLocaleScope(const CCommaLocaleScope&) = delete;
    CCommaLocaleScope& operator=(const CCommaLocaleScope&) = delete;

    // True when the locale is in force and really uses ",".
    bool IsActive() const
    {
        return m_active && std::string(std::localeconv()->decimal_point) == ",";
    }

private:
    std::string m_previous;
    bool m_active = false;
};
