/******************************************************************************
 Controls.sc: the controls of a dialog, drawn by the interpreter. A room can
 put a text or a picture of a view on the screen with them.
******************************************************************************/
(include "sci.sh")
(script 991)
(use "Obj")

(define CONTROL_TEXT 2)
(define CONTROL_ICON 4)

// Control: a rectangle on the screen that the interpreter draws by its type.
(class Control of Obj
	(properties
		type 0
		state 0
		nsTop 0
		nsLeft 0
		nsBottom 0
		nsRight 0
	)

	(method (draw)
		DrawControl(self)
	)

	// Puts the control's top left corner at pX, pY, keeping its size.
	(method (moveTo pX pY)
		(+= nsRight (- pX nsLeft))
		(+= nsBottom (- pY nsTop))
		(= nsLeft pX)
		(= nsTop pY)
	)
)

// TextControl: a line of text in a font.
(class TextControl of Control
	(properties
		type CONTROL_TEXT
		text 0
		font 0
		mode ALIGN_LEFT
	)
)

// IconControl: one cel of a view.
(class IconControl of Control
	(properties
		type CONTROL_ICON
		view 0
		loop 0
		cel 0
	)
)
