#include "cabrillo/cabrillo_form.h"

#include "engine/info.h"
#include "platform/text.h"

namespace korvane {

std::string ComboOpeningText(const std::vector<std::string>& items, const std::string& text) {
  if (text.empty()) return text;
  for (const std::string& item : items) {
    if (item.size() >= text.size() && EqualsIgnoringCase(item.substr(0, text.size()), text)) {
      return item;
    }
  }
  return text;
}

namespace {

bool Reads(IniUse use) { return use == IniUse::kRead || use == IniUse::kReadWrite; }
bool Writes(IniUse use) { return use == IniUse::kWrite || use == IniUse::kReadWrite; }

CabrilloFormFields FieldsOf(const CCabrilloData& data) {
  CabrilloFormFields fields;
  for (const CabrilloBox& box : CabrilloBoxes()) fields.*box.field = data.*box.value;
  return fields;
}

// The CLAIMED box only shows the stored score: its edits are dropped. Every header value but the
// soapbox is one line of the INI file and of the Cabrillo header, so line breaks typed into the
// address boxes (which accept Enter) become blanks.
void TakeConfirmed(const CabrilloFormFields& fields, CCabrilloData& data) {
  for (const CabrilloBox& box : CabrilloBoxes()) {
    switch (box.confirming) {
      case Confirming::kOneLine: data.*box.value = OnOneLine(fields.*box.field); break;
      case Confirming::kLines: data.*box.value = fields.*box.field; break;
      case Confirming::kShownOnly: break;
    }
  }
}

}  // namespace

int OpenCabrilloForm(CCabrilloData& data, const std::string& ownCall, Settings& settings,
                     CabrilloForm& form, const ContestDefinition& contest) {
  data.m_fileBaseName = CabrilloFileBaseName(ownCall);
  for (const CabrilloBox& box : CabrilloBoxes()) {
    if (box.opening == Opening::kText) data.*box.value = box.openingText;
    if (box.opening == Opening::kOwnCall) data.*box.value = ownCall;
    if (box.opening == Opening::kMode) data.*box.value = contest.mode;
  }
  // What the INI file holds replaces the opening value, which stays when it holds nothing.
  for (const CabrilloBox* box : CabrilloIniFields()) {
    if (Reads(box->ini)) data.*box->value = settings.Read(box->iniKey, data.*box->value);
  }
  data.m_soapbox = ReplaceAll(ReplaceAll(data.m_soapbox, "<CR>", "\r"), "<LF>", "\n");

  const std::optional<CabrilloFormFields> confirmed = form.Run(FieldsOf(data));
  if (!confirmed) return 0;
  TakeConfirmed(*confirmed, data);

  data.m_soapbox = ReplaceAll(ReplaceAll(data.m_soapbox, "\r", "<CR>"), "\n", "<LF>");
  for (const CabrilloBox* box : CabrilloIniFields()) {
    if (Writes(box->ini)) settings.Write(box->iniKey, data.*box->value);
  }

  // Each line of the soapbox becomes a SOAPBOX line of its own; the writer puts the first tag.
  data.m_soapbox = ReplaceAll(ReplaceAll(data.m_soapbox, "<CR>", "\r\nSOAPBOX: "), "<LF>", "");
  data.m_qsoLines.clear();
  return 1;
}

}  // namespace korvane
