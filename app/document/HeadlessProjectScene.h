// A project's whole scene on devices without a window (null-driver ones unless told): the
// room, the plan editor, the program's lists and the start-up documents, wired as the
// application wires them. For what reads and writes projects without the program around it
// (tests, benchmarks, fuzzing).
#pragma once

#include "PlanEditor.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

class CHeadlessProjectScene
{
public:
    // With deviceWhenFirstDrawn the 3D device is made as the program makes it: when its scene
    // is first drawn.
    explicit CHeadlessProjectScene(irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL,
                                   bool deviceWhenFirstDrawn = false)
    {
        m_View.m_DriverType = driver;
        if (m_View.Create3DDevice(nullptr, deviceWhenFirstDrawn))
            m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.Create2DDevice(nullptr);
        if (m_View.m_p2DDevice)
            m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_Room.SetViewManager(&m_View);
        m_Scene = {&m_View,  &m_Room,          &m_Plan,           &m_Views,
                   &m_Lights, &m_OnOff, &m_ViewsDocument, &m_LightsDocument};
    }
    CHeadlessProjectScene(const CHeadlessProjectScene&) = delete;
    CHeadlessProjectScene& operator=(const CHeadlessProjectScene&) = delete;

    CViewManager m_View;
    CArchitecture m_Room;
    CPlanEditor m_Plan;
    CXMLDataList m_Views, m_Lights, m_OnOff;
    CXMLFileGenericNew m_ViewsDocument, m_LightsDocument;
    CProjectScene m_Scene;
};
