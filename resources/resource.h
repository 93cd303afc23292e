#ifndef KORVANE_RESOURCES_RESOURCE_H
#define KORVANE_RESOURCES_RESOURCE_H

/* Resource and control IDs, shared by the .rc templates and the C++ code. Plain #defines only:
   the resource compiler reads this file too. */

/* Dialog templates and the icon. */
#define IDD_CABRILLO 101
#define IDD_SETUP 104
#define IDD_MULTIPLIER 105
#define IDI_KORVANE 113
#define IDD_CALL_AREA 116
#define IDD_MULTIPLIER_MULT 117
/* The six checklist pages: 118 to 123 (checklist_pages.rc). */
#define IDD_PAGE_EU 118
#define IDD_PAGE_AF 119
#define IDD_PAGE_AS 120
#define IDD_PAGE_NA 121
#define IDD_PAGE_OC 122
#define IDD_PAGE_SA 123
#define IDD_PACE 124

/* Cabrillo header form (dialog 101). */
#define IDC_CAB_SOAPBOX 1001
#define IDC_CAB_ADDRESS 1002
#define IDC_CAB_ADDRESS_CITY 1003
#define IDC_CAB_EMAIL 1004
#define IDC_CAB_CLUB 1005
#define IDC_CAB_OPERATORS 1006
#define IDC_CAB_NAME 1007
#define IDC_CAB_CLAIMED 1008
#define IDC_CAB_CONTEST 1009
#define IDC_CAB_CALLSIGN 1010
#define IDC_CAB_CATEGORY_OPERATOR 1012
#define IDC_CAB_CATEGORY_BAND 1013
#define IDC_CAB_ADDRESS_COUNTRY 1014
#define IDC_CAB_CATEGORY_MODE 1017
#define IDC_CAB_CATEGORY_TIME 1018
#define IDC_CAB_CATEGORY_TRANSMITTER 1019
#define IDC_CAB_CATEGORY_OVERLAY 1020
#define IDC_CAB_ADDRESS_POSTALCODE 1021

/* The display windows' controls follow below, one block per template. */

/* Setup (dialog 104). */
#define IDC_SETUP_DXCC 1014
#define IDC_SETUP_EXT_DXCC 1015
#define IDC_SETUP_CALL_AREA 1016
#define IDC_SETUP_ON_TOP 1017
#define IDC_SETUP_VIEW 1278
/* The pace window's box, on a row of its own under the four. */
#define IDC_SETUP_PACE 1018

/* Worked-bands window (dialog 105): the owner-drawn grid. */
#define IDC_GRID 1016

/* Call-area window (dialog 116): one indicator per country and digit 1 to 9, 0. */
#define IDC_AREA_K1 1014
#define IDC_AREA_K2 1059
#define IDC_AREA_K3 1060
#define IDC_AREA_K4 1061
#define IDC_AREA_K5 1062
#define IDC_AREA_K6 1025
#define IDC_AREA_K7 1026
#define IDC_AREA_K8 1027
#define IDC_AREA_K9 1028
#define IDC_AREA_K0 1029
#define IDC_AREA_VE1 1030 /* VE1 to VE9, VE0: 1030 to 1039 */
#define IDC_AREA_JA1 1040 /* JA1 to JA9, JA0: 1040 to 1049 */
#define IDC_AREA_VK1 1050 /* VK1 to VK8: 1050 to 1057 */
#define IDC_AREA_VK9 1023
#define IDC_AREA_VK0 1024
/* The countries' labels above their indicators, in the flags' order (K, VE, JA, VK): 1074 to 1077. */
#define IDC_AREA_LABEL_K 1074

/* Pace window (dialog 124): the owner-drawn figures and the buttons that choose the target log,
   the country file, and no target. */
#define IDC_PACE_VIEW 1080
#define IDC_PACE_TARGET 1081
#define IDC_PACE_COUNTRIES 1082
#define IDC_PACE_NO_TARGET 1083

/* Tabbed DXCC window (dialog 117) and its pages (118 to 123). */
#define IDC_TABS 1073
/* Box k of a page (in the page's row order) is the page's first ID + k; each page's first ID is
   IDC_BOXES_STEP above the one before it, in the order EU, AF, AS, NA, SA, OC. */
#define IDC_BOXES_STEP 100
#define IDC_BOXES_EU 2000
#define IDC_BOXES_AF 2100
#define IDC_BOXES_AS 2200
#define IDC_BOXES_NA 2300
#define IDC_BOXES_SA 2400
#define IDC_BOXES_OC 2500

#endif /* KORVANE_RESOURCES_RESOURCE_H */
