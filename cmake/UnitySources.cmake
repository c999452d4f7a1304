# The sources that keep a translation unit of their own in a unity build (see UnityBuild.cmake).
# A source of platform_core is one of platform too, and data_core takes data's objects.
vlcr_unity_alone(platform platform/services/MessageService.cpp
    platform/services/ProgressService.cpp platform/services/ShellService.cpp
    platform/services/WaitCursor.cpp platform/ui/Cursor.cpp platform/ui/Display.cpp
    platform/ui/GridCtrl.cpp platform/ui/GtkCalls.cpp platform/ui/GtkShowing.cpp platform/ui/GtkStateReports.cpp
    platform/ui/PrintDc.cpp platform/ui/WndEvents.cpp platform/ui/DesktopPrintDialog.cpp
    platform/ui/ShownTexts.cpp platform/services/FrameworkTexts.cpp)
vlcr_unity_alone(platform_tests platform/tests/FileTest.cpp)
vlcr_unity_alone(platform_ui_tests platform/tests/ui/ListCtrlTest.cpp
    platform/tests/ui/FrameSizeManager.cpp)
vlcr_unity_alone(data data/engine/DriverContext.cpp data/expr/ParseExpression.cpp
    data/param/FrontLayout.cpp data/xml/XMLFileLoad.cpp data/xml/XMLReader.cpp)
vlcr_unity_alone(data_tests data/tests/CodecEncodedFileTest.cpp data/tests/UnitsLengthTest.cpp)
vlcr_unity_alone(scene scene/arch/ArchitectureXML.cpp scene/arch/Floor.cpp scene/arch/Wall.cpp
    scene/blocks/DXFMeshReader.cpp scene/molding/Molding.cpp scene/tiles/TileFactory.cpp)
vlcr_unity_alone(scene_tests scene/tests/ArchContainerTest.cpp scene/tests/ColorTable2DTest.cpp
    scene/tests/DXFBlockTest.cpp scene/tests/DXFMeshReaderTest.cpp scene/tests/DemoBlocksTest.cpp)
vlcr_unity_alone(scene_ui_tests scene/tests/ui/WideRoomRenderTest.cpp)
vlcr_unity_alone(units units/model/Counter.cpp units/model/FrontSetup.cpp units/model/Unit2D.cpp
    units/model/UnitFronts.cpp units/model/UnitSelection.cpp units/model/UnitShape.cpp
    units/model/UnitStyle.cpp)
vlcr_unity_alone(units_table_tests units/tests/table/TableLengthsTest.cpp
    units/tests/table/TableVarsTest.cpp)
vlcr_unity_alone(editing editing/PlanStyleCommands.cpp editing/PlanUnitCommands.cpp
    editing/tools/SnapPlacement.cpp editing/tools/ViewTools.cpp)
vlcr_unity_alone(editing_tests editing/tests/WallToolTest.cpp)
vlcr_unity_alone(editing_model_tests editing/tests/model/PlanUnitCommandsTest.cpp)
vlcr_unity_alone(catalog catalog/catalogs/DecorationCatalog.cpp catalog/catalogs/KitchenCatalog.cpp
    catalog/catalogs/ReferenceIDs.cpp catalog/library/LibraryDocuments.cpp
    catalog/materials/Materials.cpp catalog/table/TabCabinet.cpp catalog/table/TabCabinetBuild.cpp
    catalog/table/TabCabinetFill.cpp)
vlcr_unity_alone(Orvex catalog/orvex/exports/CabinetInsertExport.cpp)
vlcr_unity_alone(catalog_ui_tests catalog/orvex/tests/ui/CabinetInsertExportTest.cpp
    catalog/orvex/tests/ui/CabinetModifyExportTest.cpp
    catalog/orvex/tests/ui/DecorationInsertTest.cpp catalog/orvex/tests/ui/MaterialExportTest.cpp
    catalog/orvex/tests/ui/Models2ExportTest.cpp catalog/orvex/tests/ui/ModelsExportTest.cpp
    catalog/orvex/tests/ui/OpeningExportsTest.cpp
    catalog/orvex/tests/ui/UnitMaterialsExportTest.cpp)
vlcr_unity_alone(catalog_tests catalog/tests/DecorationCatalogTest.cpp
    catalog/tests/TabCabinetTest.cpp)
vlcr_unity_alone(controls controls/InsertionPictures.cpp)
vlcr_unity_alone(cabinet_dialogs_tests cabinet-dialogs/tests/DlgChildSelectDoorTest.cpp
    cabinet-dialogs/tests/DlgSelectMouldingNOResourceTest.cpp cabinet-dialogs/tests/PanelsTest.cpp
    cabinet-dialogs/tests/XTabInsertCabinetTest.cpp)
vlcr_unity_alone(cabinet_insert cabinet-dialogs/insert/InsertResult.cpp
    cabinet-dialogs/insert/ModifyResult.cpp cabinet-dialogs/insert/MouldingChoice.cpp
    cabinet-dialogs/insert/TabStripState.cpp)
vlcr_unity_alone(cabinet_insert_tests cabinet-dialogs/insert/tests/ModifyResultTest.cpp)
vlcr_unity_alone(model_dialogs cabinet-dialogs/models/DlgModels2.cpp)
vlcr_unity_alone(orvex_dialogs cabinet-dialogs/DlgApplianceBase.cpp
    cabinet-dialogs/DlgChildSelectDoor.cpp cabinet-dialogs/DlgTabCabinetModification.cpp
    cabinet-dialogs/DlgTabInsertCabinet.cpp cabinet-dialogs/DlgTabInsertCabinetChoice.cpp
    cabinet-dialogs/InsertCabinetPictures.cpp cabinet-dialogs/InsertCabinetTemplates.cpp
    cabinet-dialogs/MouldingTemplates.cpp cabinet-dialogs/PanelTemplates.cpp
    library-ui/DlgLevels.cpp library-ui/LibraryDialogTemplates.cpp)
vlcr_unity_alone(library_ui_tests library-ui/tests/LevelsBrowserTest.cpp
    library-ui/tests/XControlsTest.cpp)
vlcr_unity_alone(wizard_ui wizard/resources/PlacementResources.cpp)
# It makes the placement step, which Pathlume defines.
vlcr_unity_alone(wizard_ui wizard/ui/DlgWizardMatrix.cpp)
vlcr_unity_alone(wizard_tests wizard/tests/PlacementTest.cpp)
vlcr_unity_alone(pathlume_exports_tests wizard/tests/exports/FurnishRunTest.cpp
    wizard/tests/exports/WizardGalleryTest.cpp)
vlcr_unity_alone(app_dialogs app/dialogs/DlgListExport.cpp app/dialogs/DlgOnOff.cpp
    app/dialogs/DlgViews.cpp app/resources/VellicorResources.cpp)
vlcr_unity_alone(app_frame app/frame/DlgBarRight.cpp app/frame/DlgBarTop.cpp)
vlcr_unity_alone(tools_tests tools/tests/DemoDataBuildTest.cpp)
