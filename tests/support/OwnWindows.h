/*
 * Makes the program's windows from their class names, so one loop can go through them. The list
 * supplies the names, and the factory function turns one name into a new window that the caller
 * owns.
 */
#pragma once

#include "dotwright.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

// Each of the program's own windows by its name, made as its command makes it, with FilePath
// naming the picture the converter loads.
inline QStringList OwnWindowNames() {
    // Each name needs a factory of the same name in MakeOwnWindow, so a new window goes into both.
    return {"frm_Dotwright", "frm_About",       "frm_ConverteGRF",   "frm_CTolerance",
            "frm_Resize",    "frm_Details",     "frm_EditIntName",   "frm_EditIntDevice",
            "frm_PickGraphic", "frm_Threshold", "frm_SendToPrinter", "frm_PrinterGraphics"};
}

inline std::unique_ptr<QWidget> MakeOwnWindow(const QString& name) {
    // The map holds functions, not windows: building it creates none, and just the one looked up
    // below runs.
    const std::map<QString, std::function<QWidget*()>> factories = {
        {QStringLiteral("frm_Dotwright"), [] { return new frm_Dotwright; }},
        {QStringLiteral("frm_About"), [] { return new frm_About; }},
        {QStringLiteral("frm_ConverteGRF"), [] { return new frm_ConverteGRF; }},
        {QStringLiteral("frm_CTolerance"), [] { return new frm_CTolerance; }},
        {QStringLiteral("frm_Resize"), [] { return new frm_Resize; }},
        {QStringLiteral("frm_Details"), [] { return new frm_Details; }},
        {QStringLiteral("frm_EditIntName"), [] { return new frm_EditIntName; }},
        {QStringLiteral("frm_EditIntDevice"), [] { return new frm_EditIntDevice; }},
        {QStringLiteral("frm_PickGraphic"),
         [] {
             // The job text carries two one-byte graphics, A and B, so there is more than one to
             // pick from.
             return new frm_PickGraphic(ScanLabelJobText("~DGA,1,1,FF~DGB,1,1,FF"),
                                        QStringLiteral("job.zpl"));
         }},
        {QStringLiteral("frm_Threshold"), [] { return new frm_Threshold({}); }},
        {QStringLiteral("frm_SendToPrinter"), [] { return new frm_SendToPrinter(GraphicInSendForm); }},
        {QStringLiteral("frm_PrinterGraphics"),
         [] { return new frm_PrinterGraphics([](const GrfParseResult&) {}); }},
    };
    // at() throws std::out_of_range for a name that has no factory.
    return std::unique_ptr<QWidget>(factories.at(name)());
}
