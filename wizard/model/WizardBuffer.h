// The wizard buffer: the one document in which every step of the room wizard keeps what the
// user chose, handed to Vellicor as XML text when the wizard finishes.
//
//   <Root>
//     <P N="1"><I Architecture="0"><Profile ...><Point .../></Profile></I></P>
//     <P N="2"><I Id="A" Length="400cm" Length_ENU="400cm" AutoFurnish="1" VX="1" VY="0"
//                 Visible="On"/> ...</P>
//     <P N="3"><I Doors="1" Windows="2"/></P>
//     <P N="4"><I Type="Door" Name="1" Order="1" Wall="A" Left=".." Width=".." Height=".."
//                 IsValid="1"/> ...</P>
//   </Root>
//
// Pages appear in the order they were first written; each page keeps its items in its child
// list "I". Every look-up returns null rather than failing when something is missing and the
// create switch is off.
#pragma once

#include "WizardBufferPages.h"
#include "xml/XMLFile.h"

class CXMLWizardBuffer : public CXMLFileGenericNew
{
public:
    CXMLWizardBuffer();
    ~CXMLWizardBuffer() override;

    // The root's "P" list.
    CXMLDataList* GetPageList(bool create);
    // The page's "P"; appended with its "N" when missing and create.
    CXMLItem* GetPage(EWizardBufferPage page, bool create);
    // The page's "I" list. Items read back from text under another element name (the rules'
    // "R") are moved into it first, so a buffer read from its own text answers as before.
    CXMLDataList* GetPageItems(EWizardBufferPage page, bool create);
    // The named child list ("A" or "I") of the furniture choice's first item; null when that
    // page has no item (with create, the page and its list are made, but no item).
    CXMLDataList* GetFurnitureChildList(const CString& name, bool create);
    // The first "Profile" of the room shape's first item; never made.
    CXMLItem* GetProfile();
    // That profile's "Point" list, made with create; with create the room shape's page and its
    // "I" list are made too, but never the item or the profile.
    CXMLDataList* GetProfilePoints(bool create);
    // Whether the rules' page holds an item whose "IDR" is the rule (without regard to case).
    bool HasRule(const CString& rule);
};
