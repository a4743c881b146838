/******************************************************************************
 Print.sc: a message box that waits for a key or a click.
******************************************************************************/
(include "sci.sh")
(script 992)
(use "Event")

(define PRINT_WIDTH 200)  // the widest a line of text is laid out
(define PRINT_CENTER_X 160)
(define PRINT_CENTER_Y 80)
(define PRINT_MARGIN 4)

// Shows a text in a framed box in the middle of the screen until the player
// presses a key or a mouse button. The text is a string, Print("Hello."), or
// an entry of a text resource, Print(1 0): entry 0 of text 1, as the text
// editor lists it. Texts in a resource can be changed without compiling; an
// entry is read into a buffer of 200 words, so keep it under 400 characters.
(procedure public (Print pText pIndex)
	(var textRect[4], width, height, top, left, bottom, right, window, pEvent, done, buffer[200])
	(if (> paramTotal 1)
		GetFarText(pText pIndex @buffer)
		(= pText @buffer)
	)
	TextSize(@textRect pText 0 PRINT_WIDTH)
	(= height textRect[RECT_BOTTOM])
	(= width textRect[RECT_RIGHT])
	// The box holds the text and a margin all round.
	(= top (- PRINT_CENTER_Y (/ height 2)))
	(= left (- PRINT_CENTER_X (/ width 2)))
	(= bottom (+ top (+ height (* 2 PRINT_MARGIN))))
	(= right (+ left (+ width (* 2 PRINT_MARGIN))))
	(= window NewWindow(top left bottom right 0 WIN_PLAIN -1 BLACK WHITE))
	Display(pText DISPLAY_AT PRINT_MARGIN PRINT_MARGIN DISPLAY_WIDTH width)
	(= done FALSE)
	(while (not done)
		GameIsRestarting(FALSE)
		(= pEvent (send Event:new(EVENT_ALL)))
		(if (& (send pEvent:type) (| EVENT_KEY_DOWN EVENT_MOUSE_DOWN))
			(= done TRUE)
		)
		(send pEvent:dispose())
	)
	DisposeWindow(window)
)
