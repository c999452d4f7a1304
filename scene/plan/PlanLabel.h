// Labels of the plan: static texts of the plan device's user-interface layer, added while the
// plan scene is drawn and cleared after the frame by the render step.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

// The screen point of a scene point with the scene's active camera, or (0, 0) without one.
irr::core::position2di ProjectToScreen(irr::scene::ISceneManager* scene,
                                       const irr::core::vector3df& point);

// The size of a label's box: the text's size in the skin's default font times the factors
// (whole pixels); zero without a plan device.
irr::core::dimension2di PlanLabelSize(const CString& text, double widthFactor,
                                      double heightFactor);

// A static text of the plan device's GUI on a filled box, centred on centre, of the text's
// size in the skin's default font times the factors (whole pixels). The box takes the fill
// colour (without one, the plan view's background, opaque). Null without a plan device. size
// receives the box size.
irr::gui::IGUIStaticText* AddPlanLabel(const CString& text, irr::core::position2di centre,
                                       double widthFactor, double heightFactor, bool border,
                                       irr::core::dimension2di& size,
                                       const irr::video::SColor* fill = nullptr);
