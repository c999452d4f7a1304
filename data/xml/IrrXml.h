// The engine's XML pull reader (irrXML, exported by libIrrlicht), for C++20. Documents are read
// with pugixml; the engine's headers need these types, and a moulding's profile is read with them.
//
// The engine's own <irrXML.h> writes its character type's constructors as "xmlChar<T>()",
// which g++ refuses in C++20, so it cannot be included here. This header declares its
// interfaces instead: the 8-bit reader interface with exactly the engine's virtual functions in
// the engine's order (the library's reader objects are called through them), the read callback
// interface and the two factory functions. It also sets the engine header's include guard, so
// <irrlicht.h> may follow in the same file. Include it before any engine header; never together
// with <irrXML.h> itself.
#pragma once

#ifndef __IRR_XML_H_INCLUDED__
#define __IRR_XML_H_INCLUDED__
#endif

#include <IrrCompileConfig.h>

namespace irr
{
namespace io
{
enum ETEXT_FORMAT
{
    ETF_ASCII,
    ETF_UTF8,
    ETF_UTF16_BE,
    ETF_UTF16_LE,
    ETF_UTF32_BE,
    ETF_UTF32_LE
};

enum EXML_NODE
{
    EXN_NONE,
    EXN_ELEMENT,
    EXN_ELEMENT_END,
    EXN_TEXT,
    EXN_COMMENT,
    EXN_CDATA,
    EXN_UNKNOWN
};

// Where the reader takes its bytes from; it asks for the size once and reads them all.
class IFileReadCallBack
{
public:
    virtual ~IFileReadCallBack() {}
    virtual int read(void* buffer, int sizeToRead) = 0;
    virtual long getSize() const = 0;
};

class IXMLBase
{
};

template <class char_type, class super_class> class IIrrXMLReader : public super_class
{
public:
    virtual ~IIrrXMLReader() {}
    virtual bool read() = 0;
    virtual EXML_NODE getNodeType() const = 0;
    virtual unsigned int getAttributeCount() const = 0;
    virtual const char_type* getAttributeName(int idx) const = 0;
    virtual const char_type* getAttributeValue(int idx) const = 0;
    virtual const char_type* getAttributeValue(const char_type* name) const = 0;
    virtual const char_type* getAttributeValueSafe(const char_type* name) const = 0;
    virtual int getAttributeValueAsInt(const char_type* name) const = 0;
    virtual int getAttributeValueAsInt(int idx) const = 0;
    virtual float getAttributeValueAsFloat(const char_type* name) const = 0;
    virtual float getAttributeValueAsFloat(int idx) const = 0;
    virtual const char_type* getNodeName() const = 0;
    virtual const char_type* getNodeData() const = 0;
    virtual bool isEmptyElement() const = 0;
    virtual ETEXT_FORMAT getSourceFormat() const = 0;
    virtual ETEXT_FORMAT getParserFormat() const = 0;
};

typedef IIrrXMLReader<char, IXMLBase> IrrXMLReader;

// Null when the file cannot be opened. The caller deletes the reader.
IRRLICHT_API IrrXMLReader* IRRCALLCONV createIrrXMLReader(const char* filename);
// With deleteCallback the reader deletes the callback; without it the caller keeps it.
IRRLICHT_API IrrXMLReader* IRRCALLCONV createIrrXMLReader(IFileReadCallBack* callback,
                                                          bool deleteCallback = false);
} // namespace io
} // namespace irr
