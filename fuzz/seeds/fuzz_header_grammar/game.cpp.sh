	


define ROOM_MEADOW 1;
define ROOM_RIVERBANK 2;
define VIEW_EGO 0;
define EGO_ILLEGAL_BITS 32768;
define EDGE_TOP 40;
define EDGE_LEFT 0;
define EDGE_BOTTOM 189;
define EDGE_RIGHT 319;
define EGO_X_STEP 3;
define EGO_Y_STEP 2;
define GAME_CYCLE_TICKS 4;

