#include "graphics/canvas/color_table.h"

// The X11 rows carry the red, green and blue values the X11 colour list gives their names; the
// list is built from the X11 names written without blanks, in alphabetical order ignoring case,
// keeping only the first of several names with one value, leaving out values of the basic
// palette and the grey names (the grey ramp takes their place) and a few more names.

namespace {

const COLORROW BUILTIN[411] = {
    // 1-16: the basic palette
    {0, 0, 160},     {0, 160, 0},     {0, 160, 160},   {160, 0, 0},
    {255, 0, 255},   {160, 160, 0},   {192, 192, 192}, {128, 128, 128},
    {0, 0, 255},     {0, 255, 0},     {0, 255, 255},   {255, 0, 0},
    {255, 160, 255}, {255, 255, 0},   {255, 255, 255}, {0, 0, 0},
    {240, 248, 255},  // 17 AliceBlue
    {250, 235, 215},  // 18 AntiqueWhite
    {255, 239, 219},  // 19 AntiqueWhite1
    {238, 223, 204},  // 20 AntiqueWhite2
    {205, 192, 176},  // 21 AntiqueWhite3
    {139, 131, 120},  // 22 AntiqueWhite4
    {127, 255, 212},  // 23 aquamarine
    {118, 238, 198},  // 24 aquamarine2
    {102, 205, 170},  // 25 aquamarine3
    { 69, 139, 116},  // 26 aquamarine4
    {240, 255, 255},  // 27 azure
    {224, 238, 238},  // 28 azure2
    {193, 205, 205},  // 29 azure3
    {131, 139, 139},  // 30 azure4
    {245, 245, 220},  // 31 beige
    {255, 228, 196},  // 32 bisque
    {238, 213, 183},  // 33 bisque2
    {205, 183, 158},  // 34 bisque3
    {139, 125, 107},  // 35 bisque4
    {255, 235, 205},  // 36 BlanchedAlmond
    {  0,   0, 238},  // 37 blue2
    {  0,   0, 205},  // 38 blue3
    {  0,   0, 139},  // 39 blue4
    {138,  43, 226},  // 40 BlueViolet
    {255,  64,  64},  // 41 brown1
    {238,  59,  59},  // 42 brown2
    {205,  51,  51},  // 43 brown3
    {139,  35,  35},  // 44 brown4
    {222, 184, 135},  // 45 burlywood
    {255, 211, 155},  // 46 burlywood1
    {238, 197, 145},  // 47 burlywood2
    {205, 170, 125},  // 48 burlywood3
    {139, 115,  85},  // 49 burlywood4
    { 95, 158, 160},  // 50 CadetBlue
    {152, 245, 255},  // 51 CadetBlue1
    {142, 229, 238},  // 52 CadetBlue2
    {122, 197, 205},  // 53 CadetBlue3
    { 83, 134, 139},  // 54 CadetBlue4
    {127, 255,   0},  // 55 chartreuse
    {118, 238,   0},  // 56 chartreuse2
    {102, 205,   0},  // 57 chartreuse3
    { 69, 139,   0},  // 58 chartreuse4
    {210, 105,  30},  // 59 chocolate
    {255, 127,  36},  // 60 chocolate1
    {238, 118,  33},  // 61 chocolate2
    {205, 102,  29},  // 62 chocolate3
    {139,  69,  19},  // 63 chocolate4
    {255, 127,  80},  // 64 coral
    {255, 114,  86},  // 65 coral1
    {238, 106,  80},  // 66 coral2
    {205,  91,  69},  // 67 coral3
    {139,  62,  47},  // 68 coral4
    {100, 149, 237},  // 69 CornflowerBlue
    {255, 248, 220},  // 70 cornsilk
    {238, 232, 205},  // 71 cornsilk2
    {205, 200, 177},  // 72 cornsilk3
    {139, 136, 120},  // 73 cornsilk4
    {  0, 238, 238},  // 74 cyan2
    {  0, 205, 205},  // 75 cyan3
    {  0, 139, 139},  // 76 cyan4
    {184, 134,  11},  // 77 DarkGoldenrod
    {255, 185,  15},  // 78 DarkGoldenrod1
    {238, 173,  14},  // 79 DarkGoldenrod2
    {205, 149,  12},  // 80 DarkGoldenrod3
    {139, 101,   8},  // 81 DarkGoldenrod4
    {  0, 100,   0},  // 82 DarkGreen
    {189, 183, 107},  // 83 DarkKhaki
    { 85, 107,  47},  // 84 DarkOliveGreen
    {202, 255, 112},  // 85 DarkOliveGreen1
    {188, 238, 104},  // 86 DarkOliveGreen2
    {162, 205,  90},  // 87 DarkOliveGreen3
    {110, 139,  61},  // 88 DarkOliveGreen4
    {255, 140,   0},  // 89 DarkOrange
    {255, 127,   0},  // 90 DarkOrange1
    {238, 118,   0},  // 91 DarkOrange2
    {205, 102,   0},  // 92 DarkOrange3
    {139,  69,   0},  // 93 DarkOrange4
    {153,  50, 204},  // 94 DarkOrchid
    {191,  62, 255},  // 95 DarkOrchid1
    {178,  58, 238},  // 96 DarkOrchid2
    {154,  50, 205},  // 97 DarkOrchid3
    {104,  34, 139},  // 98 DarkOrchid4
    {233, 150, 122},  // 99 DarkSalmon
    {143, 188, 143},  // 100 DarkSeaGreen
    {193, 255, 193},  // 101 DarkSeaGreen1
    {180, 238, 180},  // 102 DarkSeaGreen2
    {155, 205, 155},  // 103 DarkSeaGreen3
    {105, 139, 105},  // 104 DarkSeaGreen4
    { 72,  61, 139},  // 105 DarkSlateBlue
    { 47,  79,  79},  // 106 DarkSlateGray
    {151, 255, 255},  // 107 DarkSlateGray1
    {141, 238, 238},  // 108 DarkSlateGray2
    {121, 205, 205},  // 109 DarkSlateGray3
    { 82, 139, 139},  // 110 DarkSlateGray4
    {  0, 206, 209},  // 111 DarkTurquoise
    {148,   0, 211},  // 112 DarkViolet
    {255,  20, 147},  // 113 DeepPink
    {238,  18, 137},  // 114 DeepPink2
    {205,  16, 118},  // 115 DeepPink3
    {139,  10,  80},  // 116 DeepPink4
    {  0, 191, 255},  // 117 DeepSkyBlue
    {  0, 178, 238},  // 118 DeepSkyBlue2
    {  0, 154, 205},  // 119 DeepSkyBlue3
    {  0, 104, 139},  // 120 DeepSkyBlue4
    { 30, 144, 255},  // 121 DodgerBlue
    { 28, 134, 238},  // 122 DodgerBlue2
    { 24, 116, 205},  // 123 DodgerBlue3
    { 16,  78, 139},  // 124 DodgerBlue4
    {178,  34,  34},  // 125 firebrick
    {255,  48,  48},  // 126 firebrick1
    {238,  44,  44},  // 127 firebrick2
    {205,  38,  38},  // 128 firebrick3
    {139,  26,  26},  // 129 firebrick4
    {255, 250, 240},  // 130 FloralWhite
    { 34, 139,  34},  // 131 ForestGreen
    {220, 220, 220},  // 132 gainsboro
    {248, 248, 255},  // 133 GhostWhite
    {255, 215,   0},  // 134 gold
    {238, 201,   0},  // 135 gold2
    {205, 173,   0},  // 136 gold3
    {139, 117,   0},  // 137 gold4
    {218, 165,  32},  // 138 goldenrod
    {255, 193,  37},  // 139 goldenrod1
    {238, 180,  34},  // 140 goldenrod2
    {205, 155,  29},  // 141 goldenrod3
    {139, 105,  20},  // 142 goldenrod4
    { 32,  32,  32},  // 143 grey ramp
    { 64,  64,  64},  // 144 grey ramp
    { 96,  96,  96},  // 145 grey ramp
    {128, 128, 128},  // 146 grey ramp
    {160, 160, 160},  // 147 grey ramp
    {192, 192, 192},  // 148 grey ramp
    {210, 210, 210},  // 149 grey ramp
    {240, 240, 240},  // 150 grey ramp
    {  0, 238,   0},  // 151 green2
    {  0, 205,   0},  // 152 green3
    {  0, 139,   0},  // 153 green4
    {173, 255,  47},  // 154 GreenYellow
    {240, 255, 240},  // 155 honeydew
    {224, 238, 224},  // 156 honeydew2
    {193, 205, 193},  // 157 honeydew3
    {131, 139, 131},  // 158 honeydew4
    {255, 105, 180},  // 159 HotPink
    {255, 110, 180},  // 160 HotPink1
    {238, 106, 167},  // 161 HotPink2
    {205,  96, 144},  // 162 HotPink3
    {139,  58,  98},  // 163 HotPink4
    {205,  92,  92},  // 164 IndianRed
    {255, 106, 106},  // 165 IndianRed1
    {238,  99,  99},  // 166 IndianRed2
    {205,  85,  85},  // 167 IndianRed3
    {139,  58,  58},  // 168 IndianRed4
    {255, 255, 240},  // 169 ivory
    {238, 238, 224},  // 170 ivory2
    {205, 205, 193},  // 171 ivory3
    {139, 139, 131},  // 172 ivory4
    {240, 230, 140},  // 173 khaki
    {255, 246, 143},  // 174 khaki1
    {238, 230, 133},  // 175 khaki2
    {205, 198, 115},  // 176 khaki3
    {139, 134,  78},  // 177 khaki4
    {230, 230, 250},  // 178 lavender
    {255, 240, 245},  // 179 LavenderBlush
    {238, 224, 229},  // 180 LavenderBlush2
    {205, 193, 197},  // 181 LavenderBlush3
    {139, 131, 134},  // 182 LavenderBlush4
    {124, 252,   0},  // 183 LawnGreen
    {255, 250, 205},  // 184 LemonChiffon
    {238, 233, 191},  // 185 LemonChiffon2
    {205, 201, 165},  // 186 LemonChiffon3
    {139, 137, 112},  // 187 LemonChiffon4
    {191, 239, 255},  // 188 LightBlue1
    {178, 223, 238},  // 189 LightBlue2
    {154, 192, 205},  // 190 LightBlue3
    {104, 131, 139},  // 191 LightBlue4
    {240, 128, 128},  // 192 LightCoral
    {209, 238, 238},  // 193 LightCyan2
    {180, 205, 205},  // 194 LightCyan3
    {122, 139, 139},  // 195 LightCyan4
    {238, 221, 130},  // 196 LightGoldenrod
    {255, 236, 139},  // 197 LightGoldenrod1
    {238, 220, 130},  // 198 LightGoldenrod2
    {205, 190, 112},  // 199 LightGoldenrod3
    {139, 129,  76},  // 200 LightGoldenrod4
    {250, 250, 210},  // 201 LightGoldenrodYellow
    {255, 182, 193},  // 202 LightPink
    {255, 174, 185},  // 203 LightPink1
    {238, 162, 173},  // 204 LightPink2
    {205, 140, 149},  // 205 LightPink3
    {139,  95, 101},  // 206 LightPink4
    {255, 160, 122},  // 207 LightSalmon
    {238, 149, 114},  // 208 LightSalmon2
    {205, 129,  98},  // 209 LightSalmon3
    {139,  87,  66},  // 210 LightSalmon4
    { 32, 178, 170},  // 211 LightSeaGreen
    {135, 206, 250},  // 212 LightSkyBlue
    {176, 226, 255},  // 213 LightSkyBlue1
    {164, 211, 238},  // 214 LightSkyBlue2
    {141, 182, 205},  // 215 LightSkyBlue3
    { 96, 123, 139},  // 216 LightSkyBlue4
    {132, 112, 255},  // 217 LightSlateBlue
    {119, 136, 153},  // 218 LightSlateGray
    {176, 196, 222},  // 219 LightSteelBlue
    {202, 225, 255},  // 220 LightSteelBlue1
    {188, 210, 238},  // 221 LightSteelBlue2
    {162, 181, 205},  // 222 LightSteelBlue3
    {110, 123, 139},  // 223 LightSteelBlue4
    {255, 255, 224},  // 224 LightYellow
    {238, 238, 209},  // 225 LightYellow2
    {205, 205, 180},  // 226 LightYellow3
    {139, 139, 122},  // 227 LightYellow4
    { 50, 205,  50},  // 228 LimeGreen
    {250, 240, 230},  // 229 linen
    {238,   0, 238},  // 230 magenta2
    {205,   0, 205},  // 231 magenta3
    {139,   0, 139},  // 232 magenta4
    {176,  48,  96},  // 233 maroon
    {255,  52, 179},  // 234 maroon1
    {238,  48, 167},  // 235 maroon2
    {205,  41, 144},  // 236 maroon3
    {139,  28,  98},  // 237 maroon4
    {186,  85, 211},  // 238 MediumOrchid
    {224, 102, 255},  // 239 MediumOrchid1
    {209,  95, 238},  // 240 MediumOrchid2
    {180,  82, 205},  // 241 MediumOrchid3
    {122,  55, 139},  // 242 MediumOrchid4
    {147, 112, 219},  // 243 MediumPurple
    {171, 130, 255},  // 244 MediumPurple1
    {159, 121, 238},  // 245 MediumPurple2
    {137, 104, 205},  // 246 MediumPurple3
    { 93,  71, 139},  // 247 MediumPurple4
    { 60, 179, 113},  // 248 MediumSeaGreen
    {123, 104, 238},  // 249 MediumSlateBlue
    {  0, 250, 154},  // 250 MediumSpringGreen
    { 72, 209, 204},  // 251 MediumTurquoise
    {199,  21, 133},  // 252 MediumVioletRed
    { 25,  25, 112},  // 253 MidnightBlue
    {245, 255, 250},  // 254 MintCream
    {255, 228, 225},  // 255 MistyRose
    {238, 213, 210},  // 256 MistyRose2
    {205, 183, 181},  // 257 MistyRose3
    {139, 125, 123},  // 258 MistyRose4
    {255, 228, 181},  // 259 moccasin
    {255, 222, 173},  // 260 NavajoWhite
    {238, 207, 161},  // 261 NavajoWhite2
    {205, 179, 139},  // 262 NavajoWhite3
    {139, 121,  94},  // 263 NavajoWhite4
    {  0,   0, 128},  // 264 navy
    {253, 245, 230},  // 265 OldLace
    {107, 142,  35},  // 266 OliveDrab
    {192, 255,  62},  // 267 OliveDrab1
    {179, 238,  58},  // 268 OliveDrab2
    {154, 205,  50},  // 269 OliveDrab3
    {105, 139,  34},  // 270 OliveDrab4
    {255, 165,   0},  // 271 orange
    {238, 154,   0},  // 272 orange2
    {205, 133,   0},  // 273 orange3
    {139,  90,   0},  // 274 orange4
    {255,  69,   0},  // 275 OrangeRed
    {238,  64,   0},  // 276 OrangeRed2
    {205,  55,   0},  // 277 OrangeRed3
    {139,  37,   0},  // 278 OrangeRed4
    {218, 112, 214},  // 279 orchid
    {255, 131, 250},  // 280 orchid1
    {238, 122, 233},  // 281 orchid2
    {205, 105, 201},  // 282 orchid3
    {139,  71, 137},  // 283 orchid4
    {238, 232, 170},  // 284 PaleGoldenrod
    {152, 251, 152},  // 285 PaleGreen
    {154, 255, 154},  // 286 PaleGreen1
    {144, 238, 144},  // 287 PaleGreen2
    {124, 205, 124},  // 288 PaleGreen3
    { 84, 139,  84},  // 289 PaleGreen4
    {175, 238, 238},  // 290 PaleTurquoise
    {187, 255, 255},  // 291 PaleTurquoise1
    {174, 238, 238},  // 292 PaleTurquoise2
    {150, 205, 205},  // 293 PaleTurquoise3
    {102, 139, 139},  // 294 PaleTurquoise4
    {219, 112, 147},  // 295 PaleVioletRed
    {255, 130, 171},  // 296 PaleVioletRed1
    {238, 121, 159},  // 297 PaleVioletRed2
    {205, 104, 137},  // 298 PaleVioletRed3
    {139,  71,  93},  // 299 PaleVioletRed4
    {255, 239, 213},  // 300 PapayaWhip
    {255, 218, 185},  // 301 PeachPuff
    {238, 203, 173},  // 302 PeachPuff2
    {205, 175, 149},  // 303 PeachPuff3
    {139, 119, 101},  // 304 PeachPuff4
    {255, 192, 203},  // 305 pink
    {255, 181, 197},  // 306 pink1
    {238, 169, 184},  // 307 pink2
    {205, 145, 158},  // 308 pink3
    {139,  99, 108},  // 309 pink4
    {221, 160, 221},  // 310 plum
    {255, 187, 255},  // 311 plum1
    {238, 174, 238},  // 312 plum2
    {205, 150, 205},  // 313 plum3
    {139, 102, 139},  // 314 plum4
    {176, 224, 230},  // 315 PowderBlue
    {160,  32, 240},  // 316 purple
    {155,  48, 255},  // 317 purple1
    {145,  44, 238},  // 318 purple2
    {125,  38, 205},  // 319 purple3
    { 85,  26, 139},  // 320 purple4
    {238,   0,   0},  // 321 red2
    {205,   0,   0},  // 322 red3
    {139,   0,   0},  // 323 red4
    {188, 143, 143},  // 324 RosyBrown
    {255, 193, 193},  // 325 RosyBrown1
    {238, 180, 180},  // 326 RosyBrown2
    {205, 155, 155},  // 327 RosyBrown3
    {139, 105, 105},  // 328 RosyBrown4
    { 65, 105, 225},  // 329 RoyalBlue
    { 72, 118, 255},  // 330 RoyalBlue1
    { 67, 110, 238},  // 331 RoyalBlue2
    { 58,  95, 205},  // 332 RoyalBlue3
    { 39,  64, 139},  // 333 RoyalBlue4
    {250, 128, 114},  // 334 salmon
    {255, 140, 105},  // 335 salmon1
    {238, 130,  98},  // 336 salmon2
    {205, 112,  84},  // 337 salmon3
    {139,  76,  57},  // 338 salmon4
    {244, 164,  96},  // 339 SandyBrown
    { 46, 139,  87},  // 340 SeaGreen
    { 84, 255, 159},  // 341 SeaGreen1
    { 78, 238, 148},  // 342 SeaGreen2
    { 67, 205, 128},  // 343 SeaGreen3
    {255, 245, 238},  // 344 seashell
    {238, 229, 222},  // 345 seashell2
    {205, 197, 191},  // 346 seashell3
    {139, 134, 130},  // 347 seashell4
    {160,  82,  45},  // 348 sienna
    {255, 130,  71},  // 349 sienna1
    {238, 121,  66},  // 350 sienna2
    {205, 104,  57},  // 351 sienna3
    {139,  71,  38},  // 352 sienna4
    {135, 206, 235},  // 353 SkyBlue
    {126, 192, 238},  // 354 SkyBlue2
    {108, 166, 205},  // 355 SkyBlue3
    { 74, 112, 139},  // 356 SkyBlue4
    {106,  90, 205},  // 357 SlateBlue
    {131, 111, 255},  // 358 SlateBlue1
    {122, 103, 238},  // 359 SlateBlue2
    {105,  89, 205},  // 360 SlateBlue3
    { 71,  60, 139},  // 361 SlateBlue4
    {112, 128, 144},  // 362 SlateGray
    {198, 226, 255},  // 363 SlateGray1
    {185, 211, 238},  // 364 SlateGray2
    {159, 182, 205},  // 365 SlateGray3
    {108, 123, 139},  // 366 SlateGray4
    {255, 250, 250},  // 367 snow
    {238, 233, 233},  // 368 snow2
    {205, 201, 201},  // 369 snow3
    {139, 137, 137},  // 370 snow4
    {  0, 255, 127},  // 371 SpringGreen
    {  0, 238, 118},  // 372 SpringGreen2
    {  0, 205, 102},  // 373 SpringGreen3
    {  0, 139,  69},  // 374 SpringGreen4
    { 70, 130, 180},  // 375 SteelBlue
    { 99, 184, 255},  // 376 SteelBlue1
    { 92, 172, 238},  // 377 SteelBlue2
    { 79, 148, 205},  // 378 SteelBlue3
    { 54, 100, 139},  // 379 SteelBlue4
    {210, 180, 140},  // 380 tan
    {255, 165,  79},  // 381 tan1
    {238, 154,  73},  // 382 tan2
    {205, 133,  63},  // 383 tan3
    {139,  90,  43},  // 384 tan4
    {216, 191, 216},  // 385 thistle
    {255, 225, 255},  // 386 thistle1
    {238, 210, 238},  // 387 thistle2
    {205, 181, 205},  // 388 thistle3
    {139, 123, 139},  // 389 thistle4
    {255,  99,  71},  // 390 tomato
    {238,  92,  66},  // 391 tomato2
    {205,  79,  57},  // 392 tomato3
    {139,  54,  38},  // 393 tomato4
    {  0, 245, 255},  // 394 turquoise1
    {  0, 229, 238},  // 395 turquoise2
    {  0, 197, 205},  // 396 turquoise3
    {  0, 134, 139},  // 397 turquoise4
    {238, 130, 238},  // 398 violet
    {208,  32, 144},  // 399 VioletRed
    {255,  62, 150},  // 400 VioletRed1
    {238,  58, 140},  // 401 VioletRed2
    {205,  50, 120},  // 402 VioletRed3
    {139,  34,  82},  // 403 VioletRed4
    {245, 222, 179},  // 404 wheat
    {255, 231, 186},  // 405 wheat1
    {238, 216, 174},  // 406 wheat2
    {205, 186, 150},  // 407 wheat3
    {139, 126, 102},  // 408 wheat4
    {238, 238,   0},  // 409 yellow2
    {205, 205,   0},  // 410 yellow3
    {139, 139,   0},  // 411 yellow4
};

}  // namespace

std::vector<COLORROW>& GACOLORARRAY() {
  static std::vector<COLORROW> table;
  return table;
}

void SETCOLORARRAY() {
  GACOLORARRAY().assign(std::begin(BUILTIN), std::end(BUILTIN));
}
