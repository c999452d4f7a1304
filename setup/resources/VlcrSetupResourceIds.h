// Resource and control numbers of VlcrSetup.
#pragma once

// Set-up dialog and its controls.
constexpr unsigned int IDD_VLCRSETUP_DIALOG = 102;
constexpr unsigned int IDR_MAINFRAME = 120;    // application icon
constexpr unsigned int IDI_DIRECTX = 129;      // "DirectX 9" test button
constexpr unsigned int IDB_BANNER = 133;       // banner across the top
constexpr unsigned int IDI_OPENGL = 134;       // "OpenGL" test button
constexpr unsigned int IDI_SETUP_OK = 137;     // OK buttons
constexpr unsigned int IDI_SETUP_CANCEL = 138; // Cancel buttons
constexpr int IDC_TEST_DIRECTX = 1000;
constexpr int IDC_RADIO_DIRECTX = 1001;
constexpr int IDC_TEST_OPENGL = 1002;
constexpr int IDC_RADIO_OPENGL = 1003;

// 3D test window and its drawing frame.
constexpr unsigned int IDD_DLG_IRR_TEST = 135;
constexpr int IDC_IRR_FRAME = 1002;
