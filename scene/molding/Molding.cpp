/*
 * Sweeps a cross-section along a straight run to make the tiles of a moulding, then places them in
 * the room. Build takes the profile from a file or from the caller, releases the earlier tiles,
 * sweeps in the profile's own frame, dresses the new tiles and finally turns the carrier tile to
 * the run. The elevation and the cut angles are read during Build, so a later change needs another
 * Build. Without a device, neither Build nor SetMaterial does anything.
 */
#include "molding/Molding.h"

#include "arch/RoomBounds.h"
#include "archive/ArchiveFileSystem.h"
#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"
#include "view/EngineMove.h"
#include "view/ViewManager.h"

#include <cstdlib>

using irr::core::matrix4;
using irr::core::vector3df;

namespace
{
constexpr double kRepeat = 60.0;
constexpr float kSamePoint = 0.000001f;

irr::io::path EnginePath(const CString& path)
{
    std::string text = ToUtf8(path.Str());
    // Going byte by byte cannot split a character: in UTF-8 no part of a longer character equals a
    // backslash.
    for (char& c : text)
        c = c == '\\' ? '/' : c;
    return irr::io::path(text.c_str());
}
} // namespace

CMolding::CMolding(const vector3df& start, const vector3df& end, irr::scene::ISceneManager* manager,
                   irr::scene::ISceneNode* parent, irr::IrrlichtDevice* device, CViewManager* view,
                   const CString& profilePath)
    : m_pSceneManager(manager), m_pDevice(device), m_pViewManager(view), m_pParent(parent),
      m_Start(start), m_End(end), m_strProfilePath(profilePath)
{
}

CMolding::~CMolding()
{
    ClearTiles();
}

bool CMolding::ReadProfile(irr::io::IFileSystem* fileSystem, const CString& path,
                           CPointArray& profile)
{
    // Emptied first, so that each failing return leaves the caller an empty profile.
    profile.RemoveAll();
    if (!fileSystem || path.IsEmpty())
        return false;
    irr::io::IXMLReaderUTF8* reader = fileSystem->createXMLReaderUTF8(EnginePath(path));
    if (!reader)
        return false;
    // The profile is in metres; the drawing may use any number of units per metre.
    const double scale = GetMeterToUnit();
    bool usable = true;
    while (usable && reader->read())
    {
        // An element counts as a point only with at least three attributes, so X and Y alone are
        // not enough.
        if (reader->getNodeType() != irr::io::EXN_ELEMENT || reader->getAttributeCount() <= 2)
            continue;
        const double x = std::strtod(reader->getAttributeValueSafe("X"), nullptr);
        const double y = std::strtod(reader->getAttributeValueSafe("Y"), nullptr);
        // Height in the profile becomes negative z: at 100 units per metre, X 0.02 and Y 0.05 give
        // (2, 0, -5). A missing attribute reads as 0.
        const vector3df point(static_cast<float>(scale * x), 0, static_cast<float>(-scale * y));
        // A profile is a cross-section: a few points, each within the room's limits.
        usable = IsRoomPoint(point) && profile.GetSize() < kMaxRoomOutlinePoints;
        if (usable)
            profile.Add(point);
    }
    // The loop ends through its condition and never returns from inside, so the reader is dropped
    // on success and failure alike.
    reader->drop();
    // One point out of limits voids the whole profile, so a partial cross-section is never handed
    // on.
    if (!usable)
        profile.RemoveAll();
    return usable;
}

void CMolding::Build()
{
    if (m_strProfilePath.IsEmpty() || !m_pDevice)
        return;
    CPointArray profile;
    if (ReadProfile(m_pDevice->getFileSystem(), m_strProfilePath, profile))
        Build(profile);
}

void CMolding::Build(const CPointArray& profile)
{
    if (!m_pDevice)
        return;
    // The argument must not be m_Profile itself, which is emptied before the copy.
    m_Profile.RemoveAll();
    for (int i = 0; i < profile.GetSize(); ++i)
        m_Profile.Add(profile[i]);
    ClearTiles();

    const vector3df run = m_End - m_Start;
    const float length = run.getLength();
    vector3df direction = run;
    if (length != 0.0f)
        direction.normalize();
    const int n = m_Profile.GetSize();
    // The closing point is taken off: a square given as five points is swept as four.
    if (n >= 2 && m_Profile[n - 1].equals(m_Profile[0], kSamePoint))
        m_Profile.RemoveAt(n - 1);
    double maxZ, minZ, minX, maxX;
    GetBoundsXZ(m_Profile, maxZ, minZ, minX, maxX);
    // The width reaches at least to the profile's origin: x from -5 to -2 gives 5, not 3, and x
    // from -5 to 3 gives 8.
    m_dProfileWidth = std::max(maxX, 0.0) - minX;

    CTile* carrier = SweepMolding(m_Profile, length, nullptr, &m_Tiles, m_pSceneManager, m_pParent,
                                  m_pTexture, nullptr, kRepeat, kRepeat, 0.0, false,
                                  ESweepMode::kPlain, m_dStartCutAngle, m_dEndCutAngle);
    // Has to follow the sweep, because it dresses the tiles now in the list.
    SetMaterial(m_strMaterialPath);
    if (!carrier)
        return;

    // The profile's frame: its y (the sweep's path) runs along the run, its -z up, and its x
    // away from the run's line; the profile's origin sits at the start at the elevation.
    vector3df along(direction.X, 0, direction.Z);
    // The slope of the run is left out of the heading; a vertical or empty run has none, so +z
    // stands in.
    if (along.getLength() == 0.0f)
        along.set(0, 0, 1);
    along.normalize();
    const vector3df down(0, -1, 0);
    // For a run along +x this is (0, 0, -1), so the profile point (2, 0, -5) lands 2 towards -z
    // and 5 up. The three axes form a rotation without mirroring, which can be read back as
    // angles.
    const vector3df across = along.crossProduct(down);
    matrix4 frame;
    frame[0] = across.X, frame[1] = across.Y, frame[2] = across.Z;
    frame[4] = along.X, frame[5] = along.Y, frame[6] = along.Z;
    frame[8] = down.X, frame[9] = down.Y, frame[10] = down.Z;
    // The height comes from the elevation; the y of the start point is not used.
    frame.setTranslation(vector3df(m_Start.X, static_cast<float>(m_dElevation), m_Start.Z));
    // The right-hand matrix acts first, so the placement the sweep gave the carrier is kept inside
    // the frame.
    const matrix4 placed = frame * carrier->getRelativeTransformation();
    carrier->setRotation(placed.getRotationDegrees());
    carrier->setPosition(placed.getTranslation());
}

void CMolding::SetMaterial(const CString& materialPath)
{
    if (!m_pDevice)
        return;
    m_strMaterialPath = materialPath;
    m_pTexture = LoadArchiveTexture(materialPath, m_pDevice->getVideoDriver(),
                                    TextureRecipesOf(m_pViewManager));
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        for (irr::u32 i = 0; i < tile->getMaterialCount(); ++i)
            tile->getMaterial(i).setTexture(0, m_pTexture);
        tile->setMaterialFlag(irr::video::EMF_LIGHTING, true);
        tile->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
        tile->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
        tile->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
        tile->setMaterialType(irr::video::EMT_SOLID);
        tile->getMaterial(0).Shininess = 50.0f;
    }
}

void CMolding::SetDisplayMode(ESurfaceMode mode)
{
    // The mode is not stored, so tiles made by a later Build need it set again.
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->SetDisplayMode(mode);
    }
}

void CMolding::FollowMove(const CEngineMove& move)
{
    // Another engine pointer added to the class must be rebound here too, or it keeps its old
    // value.
    move.Rebind(m_pSceneManager);
    move.Rebind(m_pDevice);
    move.Rebind(m_pParent);
    move.Rebind(m_pTexture);
}

void CMolding::ClearTiles()
{
    if (m_Tiles.IsEmpty() || !m_Tiles.GetHead())
        return;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            // remove gives up the parent's reference and drop the list's. The other way round,
            // drop could free a tile without a parent before remove is called on it.
            tile->remove();
            tile->drop();
        }
    }
    m_Tiles.RemoveAll();
}
