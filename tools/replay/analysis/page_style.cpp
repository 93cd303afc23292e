/*
 * Holds the page's whole style sheet as one constant and writes the document's head around it.
 * Head returns everything from the doctype through the opening body tag, with the title escaped as
 * text and the style sheet inserted as it is, so the caller writes the body and closes body and
 * html.
 */
#include "tools/replay/analysis/page_style.h"

#include "platform/text.h"

namespace korvane::replay::page {
namespace {

// The class names here are the ones the page and the charts emit: svg.cpp writes value, hourlabel,
// daylabel, grid, axis, axistitle and lane, and page_parts.cpp writes legend and swatch, so
// renaming one side means renaming the other. DejaVu Sans leads the font lists because the charts'
// label widths are measured in it, and svg.chart stretches each chart's viewBox to the page width.
// For print, print-color-adjust keeps swatches and bars in colour, thead repeats table headers on
// each page, and the media block keeps charts, rows and figures whole and headings with what
// follows them.
const char kStyle[] =
    "body{font-family:'DejaVu Sans',Arial,Helvetica,sans-serif;color:#1a1a1a;margin:24px auto;"
    "max-width:1000px;padding:0 16px;font-size:14px;line-height:1.4}"
    "h1{font-size:22px;margin:0 0 4px}h2{font-size:17px;border-bottom:2px solid #d8cf7a;"
    "padding-bottom:2px;margin:26px 0 8px}h3{font-size:14px;margin:14px 0 4px}"
    ".sub{color:#555;margin:0}"
    ".figures{display:flex;flex-wrap:wrap;gap:8px}"
    ".figure{background:#fffac6;border:1px solid #d8cf7a;padding:6px 12px;min-width:110px}"
    ".figure .label{display:block;font-size:12px;color:#555}"
    ".figure .value{display:block;font-size:20px;font-weight:bold}"
    "table{border-collapse:collapse;margin:6px 0}th,td{border:1px solid #bbb;padding:2px 8px;"
    "text-align:right}th{background:#fffac6;text-align:left}"
    "table.bands td{min-width:48px}tr.total th,tr.total td{font-weight:bold}"
    "table.journal td,table.offtimes td,table.rates td{text-align:left}"
    ".legend{list-style:none;padding:0;margin:4px 0;display:flex;flex-wrap:wrap;gap:14px}"
    ".swatch{display:inline-block;width:12px;height:12px;margin-right:5px;vertical-align:-1px}"
    "svg.chart{width:100%;height:auto;display:block}"
    "svg text{font-family:'DejaVu Sans',Arial,sans-serif;font-size:12px;fill:#333}"
    "svg .value{text-anchor:end}svg .hourlabel,svg .daylabel{text-anchor:middle}"
    "svg .daylabel{font-weight:bold}"
    "svg .grid{stroke:#e2e2e2;stroke-width:1}svg .axis{stroke:#555;stroke-width:1}"
    "svg .axistitle{text-anchor:middle;font-style:italic;fill:#555}"
    "svg .lane{fill:#f3f3f3}figure.strip,figure.bars{margin:6px 0 10px}"
    "figure.strip figcaption,figure.bars figcaption{font-weight:bold}"
    "caption{text-align:left;color:#555;padding:2px 0}th.band{background:#f3ea9a;font-size:13px}"
    "span.bust{font-weight:bold}"
    "ul.mults{columns:13em;list-style:none;padding:0;margin:0 0 4px;font-size:13px}"
    "ul.mults li{break-inside:avoid}ul.mults li.area b{font-style:italic}"
    "table.ratesheet{font-size:12px;font-variant-numeric:tabular-nums}"
    "table.ratesheet td{min-width:36px}table.ratesheet th{white-space:nowrap}"
    "table.open,table.missed{font-size:12px}table.open td,table.missed td{text-align:left}"
    "td.count{white-space:nowrap;text-align:right}"
    "table.compare{width:100%;font-size:12px;font-variant-numeric:tabular-nums}"
    "table.compare td{white-space:nowrap}table.compare th{white-space:nowrap}"
    "table.unmatched td,table.missed td{text-align:left}"
    "th.log{text-align:center}table.compare th.area{font-style:italic}"
    "p.calls{margin:2px 0;font-size:12px}p.calls span{margin-right:4px}"
    "thead{display:table-header-group}"
    ".period{font-weight:normal}.file{font-weight:normal;font-size:11px;color:#555}"
    ".note{color:#555;font-size:12px}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "p,li{orphans:3;widows:3}"
    "@media print{body{margin:0;max-width:none;font-size:12px}svg.chart,tr,.figures,figure{"
    "break-inside:avoid}h2,h3,figcaption,caption,ul.legend{break-after:avoid;break-inside:avoid}"
    "table{break-before:avoid}table.compare,table.ratesheet{font-size:10px}th,td{padding:1px 4px}}";

}  // namespace

// The title is escaped because it is text; kStyle is the page's own constant and goes in
// unchanged.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + EscapeHtml(title) + "</title><style>" + kStyle + "</style></head>\n<body>";
}

}  // namespace korvane::replay::page
