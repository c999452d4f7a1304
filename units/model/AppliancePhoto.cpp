// The photo box of an appliance: six tiles over the box corners, each carrying the catalog
// photo stretched over it; and the pick and footprint selectors, which are made of it.
#include "model/Appliance.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "tiles/Tile.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

using irr::core::vector3df;

void CAppliance::AddPhotoFaces(const CString& texturePath, bool topPicture)
{
    // Flip U is always off. With the photo on top the front is mapped on its other axis and
    // the top's V runs the other way, so the photo stands upright seen from the front.
    struct Face
    {
        int corners[4];
        vector3df normal;
        bool axis, vertical, flipV;
    };
    const Face faces[6] = {
        {{1, 6, 5, 0}, {-1, 0, 0}, false, true, false},                // back, x = 0
        {{2, 7, 6, 1}, {0, 0, 1}, true, true, false},                  // side z = W
        {{0, 5, 4, 3}, {0, 0, -1}, true, true, false},                 // side z = 0
        {{3, 2, 1, 0}, {0, -1, 0}, false, true, false},                // bottom
        {{3, 4, 7, 2}, {1, 0, 0}, !topPicture, true, false},           // front, x = D
        {{5, 6, 7, 4}, {0, 1, 0}, false, !topPicture, topPicture},     // top
    };
    for (const Face& face : faces)
        AddPhotoFace(face.corners, texturePath, face.normal, face.axis, face.vertical, false,
                     face.flipV);
}

void CAppliance::AddPhotoFace(const int (&corners)[4], const CString& texturePath,
                              const vector3df& normal, bool mappingAxis, bool verticalMapping,
                              bool flipU, bool flipV)
{
    CString path = texturePath;
    if (path.IsEmpty())
        path = m_strPhotoPath;
    else if (m_strPhotoPath.IsEmpty())
        m_strPhotoPath = path;
    if (path.IsEmpty() || !m_pSceneManager || m_Outline.GetSize() < 8)
        return;
    // A free-standing appliance's group node carries its height: the faces are lowered by it.
    const float lift = m_bHoused ? 0.0f : m_Outline[0].Y;
    CTile* tile = new CTile(m_pGroupNode, m_pSceneManager);
    for (int corner : corners)
        if (corner >= 0 && corner < 8)
            tile->AddPoint(m_Outline[corner] - vector3df(0, lift, 0));
    tile->SetNormal(normal);
    tile->SetMappingAxis(mappingAxis);
    tile->SetVerticalMapping(verticalMapping);
    tile->SetFaceMode(ETileFaces::kFrontOnly);
    tile->SetFlipU(flipU);
    tile->SetFlipV(flipV);
    // The top photo is stretched over the part of the depth in front of the reference edge's
    // offset; a box without depth keeps the plain scale.
    double vScale = 1;
    if (flipV && m_dY > 0)
        vScale = (m_dY - m_dOffsetFromEdge) / m_dY;
    tile->SetTextureScale(1, vScale);
    tile->BuildMesh();
    irr::video::ITexture* texture =
        m_pDriver ? LoadArchiveTexture(path, m_pDriver, TextureRecipesOf(m_pViewManager)) : nullptr;
    if (!texture && m_PhotoFaces.IsEmpty())
        Note(MessageLabel(L"MSG_BUILD_PHOTO_NOT_FOUND", L"photo not found: %1", {path}));
    for (irr::u32 m = 0; m < tile->getMaterialCount(); ++m)
    {
        irr::video::SMaterial& material = tile->getMaterial(m);
        material.setTexture(0, texture);
        material.MaterialType = irr::video::EMT_SOLID;
        material.Lighting = true;
        material.setFlag(irr::video::EMF_BILINEAR_FILTER, false);
        material.setFlag(irr::video::EMF_TRILINEAR_FILTER, true);
        material.setFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    }
    m_PhotoFaces.AddTail(tile);
    tile->getMaterial(0).Shininess = 60.0f;
    MoveOwnGroup();
}

irr::scene::ITriangleSelector* CAppliance::GetTriangleSelector()
{
    if (!m_pSceneManager || m_PhotoFaces.IsEmpty())
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    for (POSITION pos = m_PhotoFaces.GetHeadPosition(); pos;)
        if (irr::scene::ITriangleSelector* selector =
                static_cast<CTile*>(m_PhotoFaces.GetNext(pos))->CreateTriangleSelector())
        {
            meta->addTriangleSelector(selector);
            selector->drop();
        }
    return meta;
}

irr::scene::ITriangleSelector* CAppliance::GetFootprintSelector()
{
    if (!m_pSceneManager || m_PhotoFaces.IsEmpty())
        return nullptr;
    // Unlike a cabinet's, the footprint is not lowered by the elevation.
    const float y = -static_cast<float>(COrnelUnit(CString(L"1cm")).GetDrawingValue());
    const float d = float(m_dY), w = float(m_dX);
    CPointArray points;
    for (const vector3df& p : {vector3df(0, y, 0), vector3df(0, y, w), vector3df(d, y, w),
                               vector3df(d, y, 0)})
        points.Add(p);
    return MakeFootprintSelector(points);
}
