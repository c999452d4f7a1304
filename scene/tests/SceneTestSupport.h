// A headless engine device (null driver) for scene tests, and helpers that read tiles back in
// world coordinates.
#pragma once

#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <vector>

class CNullDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        m_pDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_pScene = m_pDevice->getSceneManager();
        m_pDriver = m_pDevice->getVideoDriver();
    }
    void TearDown() override
    {
        if (m_pDevice)
            m_pDevice->drop();
    }

    // Brings every node's absolute transformation up to date, as a frame does.
    void UpdatePositions() { m_pScene->getRootSceneNode()->OnAnimate(0); }

    // Runs each case of a table (each with a name) on the fixture as SetUp makes it: the first
    // on the test's own, each other on one set up afresh.
    template <class TCase, class TRun> void RunEachAfresh(const std::vector<TCase>& cases, TRun run)
    {
        for (const TCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            if (&c != &cases.front())
            {
                TearDown();
                SetUp();
            }
            run(c);
        }
    }

    // Primitives the scene draws in one frame.
    irr::u32 DrawFrame()
    {
        m_pDriver->beginScene();
        m_pScene->drawAll();
        m_pDriver->endScene();
        return m_pDriver->getPrimitiveCountDrawn();
    }

    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::scene::ISceneManager* m_pScene = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
};

// The headless device with a camera looking straight down from 100 above the origin, z up the
// screen, over a view 200 wide each way (x and z from -100 to 100), as the plan is seen.
class CTopViewTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        irr::scene::ICameraSceneNode* camera =
            m_pScene->addCameraSceneNode(nullptr, {0, 100, 0}, {0, 0, 0});
        camera->setUpVector({0, 0, 1});
        irr::core::matrix4 projection;
        projection.buildProjectionMatrixOrthoLH(200, 200, 1, 1000);
        camera->setProjectionMatrix(projection, true);
    }
};

// A point array filled from a list (the array itself cannot be copied).
struct CPointList : CPointArray
{
    CPointList(const std::vector<irr::core::vector3df>& points)
    {
        for (const irr::core::vector3df& p : points)
            Add(p);
    }
};

// The engine's face normal of triangle t: the cross product of its first two edges.
inline irr::core::vector3df FaceNormal(const irr::scene::SMeshBufferLightMap& buffer, irr::u32 t)
{
    const auto& v = buffer.Vertices;
    const auto& i = buffer.Indices;
    const irr::core::vector3df a = v[i[3 * t]].Pos, b = v[i[3 * t + 1]].Pos,
                               c = v[i[3 * t + 2]].Pos;
    return (b - a).crossProduct(c - a);
}

// Summed area of the tile's triangles.
inline double MeshArea(const irr::scene::SMeshBufferLightMap& buffer)
{
    double sum = 0.0;
    for (irr::u32 t = 0; t < buffer.getIndexCount() / 3; ++t)
        sum += FaceNormal(buffer, t).getLength() / 2.0;
    return sum;
}

// The tile's vertex positions in world coordinates (call UpdatePositions first).
inline std::vector<irr::core::vector3df> WorldVertices(const CTile& tile)
{
    std::vector<irr::core::vector3df> points;
    const irr::core::matrix4& m = tile.getAbsoluteTransformation();
    const auto& vertices = tile.GetMeshBuffer().Vertices;
    for (irr::u32 k = 0; k < vertices.size(); ++k)
    {
        irr::core::vector3df p = vertices[k].Pos;
        m.transformVect(p);
        points.push_back(p);
    }
    return points;
}

inline bool Near(const irr::core::vector3df& a, const irr::core::vector3df& b,
                 float tolerance = 1e-3f)
{
    return a.getDistanceFrom(b) <= tolerance;
}
