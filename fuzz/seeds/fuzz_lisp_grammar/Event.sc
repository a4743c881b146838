/******************************************************************************
 Event.sc: one input event: a key, a mouse button or a typed line.
******************************************************************************/
(include "sci.sh")
(script 998)
(use "Obj")

(class Event of Obj
	(properties
		type 0
		message 0
		modifiers 0
		y 0
		x 0
		claimed 0
	)

	// A new event holding the next waiting input of the kinds in pMask, or
	// an event of type EVENT_NONE when there is none.
	(method (new pMask)
		(var newEvent)
		(= newEvent Clone(self))
		GetEvent(pMask newEvent)
		(send newEvent:claimed(FALSE))
		(return newEvent)
	)

	// The interpreter gives the mouse in screen coordinates; objects in the
	// picture use the picture window's.
	(method (localize)
		GlobalToLocal(self)
	)
)
