 /******************************************************************************
 sci.sh: the system header every game script includes.

 The numbers the interpreter itself defines: event types and key codes,
 walking directions, the signal bits of views on screen, and the constants
 that kernel calls take. Game-specific names belong in the game's own
 game.sh, not here.
******************************************************************************/

// Truth values.
(define TRUE 1)
(define FALSE 0)
(define NULL 0)

/******************************************************************************
 Events: the type word of an event object, and the masks GetEvent takes.
******************************************************************************/
(define EVENT_NONE 0)
(define EVENT_MOUSE_DOWN 1)
(define EVENT_MOUSE_UP 2)
(define EVENT_KEY_DOWN 4)
(define EVENT_KEY_UP 8)
(define EVENT_DIRECTION $0040)   // a key turned into a direction by MapKeyToDir
(define EVENT_SAID $0080)        // a typed line the parser has read
(define EVENT_ALL $7FFF)         // the mask for every kind of event
(define EVENT_MOUSE 3)            // mouse down or up

// Modifier bits of an event. The interpreter always adds MOD_ALWAYS on a
// PC, so mask it off before comparing.
(define MOD_RIGHT_SHIFT $0001)
(define MOD_LEFT_SHIFT $0002)
(define MOD_SHIFT $0003)
(define MOD_CTRL $0004)
(define MOD_ALT $0008)
(define MOD_ALWAYS $0200)

/******************************************************************************
 Keys: the message word of a key event. Ordinary keys give their character;
 the others give their scan code times 256.
******************************************************************************/
(define KEY_BACKSPACE 8)
(define KEY_TAB 9)
(define KEY_ENTER 13)
(define KEY_ESCAPE 27)
(define KEY_SPACE 32)
(define KEY_HOME $4700)
(define KEY_UP $4800)
(define KEY_PAGE_UP $4900)
(define KEY_LEFT $4B00)
(define KEY_CENTER $4C00)
(define KEY_RIGHT $4D00)
(define KEY_END $4F00)
(define KEY_DOWN $5000)
(define KEY_PAGE_DOWN $5100)
(define KEY_INSERT $5200)
(define KEY_DELETE $5300)
(define KEY_F1 $3B00)
(define KEY_F2 $3C00)
(define KEY_F3 $3D00)
(define KEY_F4 $3E00)
(define KEY_F5 $3F00)
(define KEY_F6 $4000)
(define KEY_F7 $4100)
(define KEY_F8 $4200)
(define KEY_F9 $4300)
(define KEY_F10 $4400)

/******************************************************************************
 Directions: the message of a direction event, clockwise from north.
******************************************************************************/
(define DIR_STOP 0)
(define DIR_UP 1)
(define DIR_UP_RIGHT 2)
(define DIR_RIGHT 3)
(define DIR_DOWN_RIGHT 4)
(define DIR_DOWN 5)
(define DIR_DOWN_LEFT 6)
(define DIR_LEFT 7)
(define DIR_UP_LEFT 8)

// The loops of a walking view, as DirLoop chooses them.
(define LOOP_RIGHT 0)
(define LOOP_LEFT 1)
(define LOOP_DOWN 2)
(define LOOP_UP 3)

/******************************************************************************
 Signal bits of a view on screen (its signal property).
******************************************************************************/
(define SIG_STOP_UPDATE $0001)     // ask to become a still picture
(define SIG_VIEW_UPDATED $0002)    // a still view changed: draw it once
(define SIG_NO_UPDATE $0004)       // a still view: not redrawn each cycle
(define SIG_HIDDEN $0008)          // not drawn
(define SIG_FIXED_PRIORITY $0010)  // keep the priority property as it is
(define SIG_ALWAYS_UPDATE $0020)   // redrawn every cycle
(define SIG_FORCE_UPDATE $0040)    // redraw a still view now
(define SIG_REMOVE_VIEW $0080)     // take a still view off the screen
(define SIG_FROZEN $0100)          // the cast does not call its doit
(define SIG_HIT_OBSTACLE $0400)    // set when a move was blocked
(define SIG_DOESNT_TURN $0800)     // DirLoop leaves the loop alone
(define SIG_IGNORE_ACTOR $4000)    // others may walk through it
(define SIG_DISPOSE_ME $8000)      // the cast deletes it after this cycle

/******************************************************************************
 Colours: the sixteen EGA colours, and their bits in the control screen
 (an actor's illegalBits and the result of OnControl).
******************************************************************************/
(define BLACK 0)
(define BLUE 1)
(define GREEN 2)
(define CYAN 3)
(define RED 4)
(define MAGENTA 5)
(define BROWN 6)
(define LIGHT_GREY 7)
(define GREY 8)
(define LIGHT_BLUE 9)
(define LIGHT_GREEN 10)
(define LIGHT_CYAN 11)
(define LIGHT_RED 12)
(define LIGHT_MAGENTA 13)
(define YELLOW 14)
(define WHITE 15)

(define CTL_BLACK $0001)
(define CTL_BLUE $0002)
(define CTL_GREEN $0004)
(define CTL_CYAN $0008)
(define CTL_RED $0010)
(define CTL_MAGENTA $0020)
(define CTL_BROWN $0040)
(define CTL_LIGHT_GREY $0080)
(define CTL_GREY $0100)
(define CTL_LIGHT_BLUE $0200)
(define CTL_LIGHT_GREEN $0400)
(define CTL_LIGHT_CYAN $0800)
(define CTL_LIGHT_RED $1000)
(define CTL_LIGHT_MAGENTA $2000)
(define CTL_YELLOW $4000)
(define CTL_WHITE $8000)

/******************************************************************************
 Resource types, as Load and UnLoad take them.
******************************************************************************/
(define RES_VIEW $0080)
(define RES_PIC $0081)
(define RES_SCRIPT $0082)
(define RES_TEXT $0083)
(define RES_SOUND $0084)
(define RES_MEMORY $0085)
(define RES_VOCAB $0086)
(define RES_FONT $0087)
(define RES_CURSOR $0088)
(define RES_PATCH $0089)

/******************************************************************************
 Pictures (DrawPic) and the screen.
******************************************************************************/
(define PIC_CLEAR 1)            // DrawPic's third argument: draw on a clean screen
(define PIC_OVERLAY 0)          // ... or over the picture already drawn
(define PIC_MIRRORED $4000)     // flags: draw the picture mirrored
(define PIC_BLACKOUT $8000)     // flags: black the screen out first
(define PIC_DEFAULT_PALETTE 0)
(define SCREEN_WIDTH 320)
(define SCREEN_HEIGHT 200)
(define PIC_TOP 10)             // the picture window starts below the status line
(define PIC_HEIGHT 190)

/******************************************************************************
 Windows (NewWindow) and text (Display).
******************************************************************************/
(define WIN_PLAIN 0)
(define WIN_TRANSPARENT 1)
(define WIN_NO_FRAME 2)
(define WIN_TITLE 4)
(define WIN_TOPMOST 8)
(define WIN_USER $0080)

// Display takes a text, then any of these codes with their arguments.
(define DISPLAY_AT 100)         // x y: move the pen
(define DISPLAY_ALIGN 101)      // one of the ALIGN_ values
(define DISPLAY_COLOR 102)      // c: pen colour
(define DISPLAY_BACK 103)       // c: background colour
(define DISPLAY_GREY 104)       // b: grey text
(define DISPLAY_FONT 105)       // f: font number
(define DISPLAY_WIDTH 106)      // w: wrap at this width
(define DISPLAY_SAVE 107)       // save what is under the text; Display returns it
(define DISPLAY_RESTORE 108)    // h: put back what was saved under handle h
(define DISPLAY_NO_SHOW 121)    // draw but do not copy to the screen yet
(define ALIGN_RIGHT -1)
(define ALIGN_LEFT 0)
(define ALIGN_CENTER 1)

// The four words TextSize fills, as indexes into its buffer.
(define RECT_TOP 0)
(define RECT_LEFT 1)
(define RECT_BOTTOM 2)
(define RECT_RIGHT 3)

/******************************************************************************
 Other kernel calls.
******************************************************************************/
// GetTime
(define TIME_TICKS 0)
(define TIME_12_HOUR 1)
(define TIME_24_HOUR 2)
(define TIME_DATE 3)

// DoSound's operations.
(define SOUND_INIT 0)
(define SOUND_PLAY 1)
(define SOUND_DISPOSE 3)
(define SOUND_MUTE 4)
(define SOUND_STOP 5)
(define SOUND_PAUSE 6)
(define SOUND_VOLUME 8)
(define SOUND_UPDATE 9)
(define SOUND_FADE 10)
(define SOUND_STOP_ALL 12)

// Graph's operations.
(define GRAPH_DRAW_LINE 4)
(define GRAPH_SAVE_BOX 7)
(define GRAPH_RESTORE_BOX 8)
(define GRAPH_FILL_BOX_BACK 9)
(define GRAPH_FILL_BOX_FORE 10)
(define GRAPH_FILL_BOX 11)
(define GRAPH_UPDATE_BOX 12)
(define GRAPH_REDRAW_BOX 13)

// The screens a box or line is drawn into (bits).
(define MAP_VISUAL 1)
(define MAP_PRIORITY 2)
(define MAP_CONTROL 4)
