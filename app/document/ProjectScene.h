// What a project is made of in the running program, and the steps that move it between the
// scene and a project's XML tree: emptying the scene for a new project, rebuilding it from an
// opened one, writing it for a save, and showing or hiding the layers.
//
// The project's root holds, in this order: "A" (the room), "U" and "T" (the plan's units and
// texts), "View" (saved viewpoints), "L" (lights), "O" (hidden layers) and "C" (2D colours).
#pragma once

#include "CString.h"
#include "Collections.h"
#include "ProjectNumbers.h"
#include "view/LayerFlags.h"

class CArchitecture;
class CPlanEditor;
class CViewManager;
class CXMLDataList;
class CXMLFileGenericNew;
class CXMLItem;

// The program-wide objects a project lives in; the application owns every one.
struct CProjectScene
{
    CViewManager* viewManager = nullptr;
    CArchitecture* architecture = nullptr;
    CPlanEditor* plan = nullptr; // the placed units ("U") and plan texts ("T")
    CXMLDataList* views = nullptr;  // "View" items
    CXMLDataList* lights = nullptr; // "L" items
    CXMLDataList* onOff = nullptr;  // "O" items: the hidden layers
    // The start-up documents: saved views ("data/views.xml") and default lights
    // ("data/DefaultLights.xml", "L" items under the root's first "Lights").
    CXMLFileGenericNew* viewsDocument = nullptr;
    CXMLFileGenericNew* defaultLightsDocument = nullptr;
};

// The steps where a test makes memory run out (InjectedFaults.h): the rebuild once the room is
// built, the writing of the tree once the room is written.
inline constexpr const char* kSceneRebuildStep = "scene rebuild";
inline constexpr const char* kProjectTreeStep = "project tree writing";

// A new project: the start-up views and default lights, every layer shown, the room and the
// plan emptied, the cameras reset. The 2D colours and the lights the engine shows stay.
void ResetScene(CProjectScene& scene);
// The scene of an opened project (already checked by DropUnreadableItems): the room, the plan,
// the views and lights (the start-up ones when the project has none), the hidden layers and
// the 2D colours (kept when the project has none).
void RebuildScene(CProjectScene& scene, CXMLFileGenericNew& project);
// Shows and hides walls, floor, plan grid, plan items and dimensions by the on/off list, then
// renders once. Returns the hidden layers given to the plan (ComputeOffFlags).
CLayerFlags ApplyOnOffList(CProjectScene& scene);
// Re-applies the 2D colour table to the plan when the table has colours.
void Apply2DColors(CProjectScene& scene);
// The scene as a project tree, in the file's order, into an empty document.
void WriteProject(CProjectScene& scene, CXMLFileGenericNew& project);
