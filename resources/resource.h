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
#define IDD_PAGE_FIRST 118 /* the six checklist pages: 118 to 123 */
#define IDD_PAGE_LAST 123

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

#endif /* KORVANE_RESOURCES_RESOURCE_H */
