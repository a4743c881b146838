 /******************************************************************************
 game.sh: the names this game gives its own numbers. Every script of the game
 includes it after sci.sh.
******************************************************************************/

// Rooms.
(define ROOM_MEADOW 1)
(define ROOM_RIVERBANK 2)

// Views.
(define VIEW_EGO 0)

// Where the ego may not walk: the picture's control lines are drawn in white.
(define EGO_ILLEGAL_BITS $8000)

// The edges of the walkable part of the screen. Walking past one leaves the room.
(define EDGE_TOP 40)
(define EDGE_LEFT 0)
(define EDGE_BOTTOM 189)
(define EDGE_RIGHT 319)

// How the ego steps.
(define EGO_X_STEP 3)
(define EGO_Y_STEP 2)

// Ticks (sixtieths of a second) the game waits between two cycles.
(define GAME_CYCLE_TICKS 4)
