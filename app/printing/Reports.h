// The printed reports: the photo page (the picture of the current view on one sheet) and the
// estimate (logo, column titles and one ruled row per unit, appliance and accessory, over as
// many sheets as needed, each with its footer "Page n").
//
// A print job first counts the sheets with the report's count set back to 0 (Print then lays
// out by measuring only and returns the count), then asks for each sheet alone.
#pragma once

#include "CString.h"
#include "ui/PrintDc.h"

#include <functional>
#include <memory>
#include <vector>

class CPage;
class CXMLDataList;
class CXMLItem;
struct PrintTableDef;

class CPrintReport
{
public:
    virtual ~CPrintReport() = default;
    // The counting run (sheet count 0) returns the number of sheets; later runs print the
    // sheet of info.m_nCurPage and return 0 (the photo page always returns 1).
    virtual int Print(CPrintDC* dc, CPrintInfo* info);
    virtual double PrintHeader(CPage& page);
    virtual double PrintRow(CPage& page, double& row);
    virtual void PrintFooter(CPage& page, int& number);

    int GetSheetCount() const { return m_nSheets; }
    // Starts a new job: the next Print counts the sheets again.
    void ResetSheetCount();
    // The pictures that could not be read during the job, each once.
    const std::vector<CString>& GetMissingPictures() const { return m_missing; }

protected:
    void NoteMissingPicture(const CString& path);

    int m_nSheets = 0;
    std::vector<CString> m_missing;
};

class CReportPhoto : public CPrintReport
{
public:
    // The picture of the view is dataFolder + "/tmp.bmp".
    explicit CReportPhoto(CString pictureFile) : m_strPicture(std::move(pictureFile)) {}
    int Print(CPrintDC* dc, CPrintInfo* info) override;
    void SetPictureFile(const CString& file) { m_strPicture = file; }
    const CString& GetPictureFile() const { return m_strPicture; }

private:
    CString m_strPicture;
};

// Builds the plan's item list (one item with the lists "Unit", "App" and "Acc") into the
// target; false when the plan is empty.
using ItemListBuilder = std::function<bool(CXMLDataList* target)>;

class CReport1 : public CPrintReport
{
public:
    // options: the "Option" items of "data/ReportList.xml" (not owned; may be null);
    // dataFolder: base of "/images/"; language: the code of "LongText_" + code.
    CReport1(ItemListBuilder builder, const CXMLDataList* options, CString dataFolder,
             CString language);
    ~CReport1() override;

    int Print(CPrintDC* dc, CPrintInfo* info) override;
    double PrintHeader(CPage& page) override;
    double PrintLogo(CPage& page);
    double PrintEstimateRow(CPage& page, double row, CXMLItem* item);
    // The columns of the "Detail" option (widths in inches over the available width); the row
    // version names the item attributes, the title version the column titles.
    static void BuildRowColumns(const CXMLItem* option, PrintTableDef& def, double available,
                                std::vector<CString>& attributes);
    static void BuildTitleColumns(const CXMLItem* option, PrintTableDef& def, double available,
                                  std::vector<CString>& titles);

    // The rows of the plan in print order: "Unit", then "App", then "Acc"; items whose
    // attributes are all empty make no row.
    static std::vector<CXMLItem*> CollectRows(CXMLItem* root);
    // The first row of each sheet (indices into the rows), as the counting run found them.
    const std::vector<int>& GetSheetStarts() const { return m_sheetStarts; }

private:
    const CXMLItem* FindOption(const wchar_t* id) const;
    CString LongText(const CXMLItem* item) const;
    void FixedColumns(PrintTableDef& def) const;

    // The counting run builds the item list once for its job; the sheets print its rows.
    bool BuildRows();

    ItemListBuilder m_builder;
    std::unique_ptr<CXMLDataList> m_list;
    std::vector<CXMLItem*> m_rows;
    const CXMLDataList* m_options;
    CString m_strDataFolder;
    CString m_strLanguage;
    std::vector<int> m_sheetStarts;
};

// Runs a whole job onto a target context: counts the sheets on a measuring context of the
// target's size and resolution, then prints every sheet from first to last (inclusive, from 1),
// ending each with EndPage. Returns the number of sheets printed.
int PrintReportSheets(CPrintReport& report, CPrintDC& target, UINT first = 1,
                      UINT last = 0xFFFF);
// The whole report as a PDF file of sheets of widthInch x heightInch at dpi, printed inside
// margins of marginInch on each side as on a printer; false when the report has no sheets or
// the file cannot be written (an earlier file is then left as it was).
bool PrintReportToPdf(CPrintReport& report, const CString& path, double widthInch,
                      double heightInch, int dpi, bool landscape = false,
                      double marginInch = 0.25);
