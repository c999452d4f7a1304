// CMText: a free text of the plan, drawn on the screen centred on its point (the node's
// position, y 0) in a box filled with its background colour. Kept by the plan editor and
// stored in the project as the element "T" ("Text", "Pos", "BgColor").
#pragma once

#include "CString.h"
#include "entity/Entity.h"

#include <memory>

class CLabelText;
class CViewManager;

class CXMLDataList;

class CMText : public CEntity
{
public:
    // view: the view manager whose plan the text is drawn in (its owner's), whose background it
    // takes and whose label queue it uses; null draws nothing.
    CMText(irr::scene::ISceneManager* manager, CViewManager* view, irr::scene::ISceneNode* parent,
           const irr::core::vector3df& position, const irr::core::vector3df& rotation,
           const irr::core::vector3df& scale, bool border);
    ~CMText() override;

    void render() override;
    // Appends an element "T" with the text, the position ("x,y,z", 3 decimals) and the
    // background colour ("a,r,g,b") to the list; nothing for a null list.
    virtual void WriteXML(CXMLDataList* list);
    // True when the screen point lies strictly inside the box of the last drawing, centred on
    // the screen point of the text's position. Never before the first drawing.
    bool HitTest(int x, int y) const;

    int GetBoxWidth() const { return m_nBoxWidth; }
    int GetBoxHeight() const { return m_nBoxHeight; }

    CString m_strText;
    irr::video::SColor m_BgColor;

private:
    CViewManager* m_pViewManager; // not owned
    irr::video::SMaterial m_TextMaterial;
    bool m_bBorder;
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    std::shared_ptr<const CLabelText> m_pLaidText;
};
